// Changes the display resolution the way a user's display settings do, for the end-to-end
// tests: display_mode.exe WIDTH HEIGHT. Exit code 0 when the resolution was changed.
// NOTE: resizing the X screen from outside (xrandr) is not enough under Wine 8: it then updates
// its idea of the screen but sends no WM_DISPLAYCHANGE; ChangeDisplaySettingsExW does both.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    mode.dmPelsWidth = static_cast<DWORD>(std::atoi(argv[1]));
    mode.dmPelsHeight = static_cast<DWORD>(std::atoi(argv[2]));
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    return ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr) == DISP_CHANGE_SUCCESSFUL ? 0 : 1;
}
