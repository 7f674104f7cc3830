// Where a window's client area is on the screen, for the end-to-end tests: window_client.exe TITLE
// writes "left top width height" of the client area of the visible top-level window of that title
// (the first one found), in screen pixels. Exit code 0 when such a window was found, 1 when not.
// The frame and caption around it have the sizes of the screen's scale, which Wine draws itself.
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const std::string title = argv[1];
    std::wstring wide(title.size(), L'\0');
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, title.data(), static_cast<int>(title.size()),
                                                             wide.data(), static_cast<int>(wide.size()))));
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, nullptr, wide.c_str())) != nullptr)
        if (IsWindowVisible(window))
            break;
    if (!window)
        return 1;
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, client.right - client.left, client.bottom - client.top);
    return 0;
}
