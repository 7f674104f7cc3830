// Another program that holds one of the magnifier's system-wide keys, for the end-to-end tests:
// key_holder.exe VK registers Ctrl+Shift+VK (a virtual-key code in decimal) for itself, then shows a
// small window titled "Key held" (or "Key not held" when the registration failed) and waits until
// it is ended.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const UINT key = static_cast<UINT>(std::strtoul(argv[1], nullptr, 10));
    const bool held = RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_SHIFT | MOD_NOREPEAT, key) != 0;
    const HWND window =
        CreateWindowExW(0, L"STATIC", held ? L"Key held" : L"Key not held", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 600,
                        200, 80, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
