// Where the text cursor of the program in the foreground is, for the end-to-end tests:
// caret_place.exe writes "caret left top width height" of the foreground thread's caret in screen
// pixels, read from GetGUIThreadInfo as the magnifier reads it, or "focus left top width height"
// of its focused window when it has no caret. Exit code 0 when one was found, 1 when not.
#include <windows.h>

#include <cstdio>

int main() {
    const HWND foreground = GetForegroundWindow();
    const DWORD thread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!thread || !GetGUIThreadInfo(thread, &info))
        return 1;
    if (info.hwndCaret) {
        POINT topLeft{info.rcCaret.left, info.rcCaret.top};
        ClientToScreen(info.hwndCaret, &topLeft);
        std::printf("caret %ld %ld %ld %ld\n", topLeft.x, topLeft.y, info.rcCaret.right - info.rcCaret.left,
                    info.rcCaret.bottom - info.rcCaret.top);
        return 0;
    }
    RECT focused{};
    if (!info.hwndFocus || !GetWindowRect(info.hwndFocus, &focused))
        return 1;
    std::printf("focus %ld %ld %ld %ld\n", focused.left, focused.top, focused.right - focused.left,
                focused.bottom - focused.top);
    return 0;
}
