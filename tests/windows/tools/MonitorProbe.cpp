// Prints the desktop of monitors as a Windows program sees it, for the end-to-end tests and for
// measuring what the platform does with several monitors:
//   monitor_probe.exe [X,Y ...]
// One line each: every monitor (its rectangle, work area, whether it is the primary, in the order
// EnumDisplayMonitors gives), the virtual screen's metrics, the screen's device context (its
// size, its clip box, its DPI), the cursor's position, and for each point given (Windows
// coordinates): the colour a one-pixel BitBlt from the screen's device context reads there
// (0xRRGGBB, or "failed") and the monitor MonitorFromPoint chooses with each of its flags (the
// monitor's index, -1 for none). Exit code 0.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Monitor {
    HMONITOR Handle;
    MONITORINFOEXW Info;
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    Monitor m{monitor, {}};
    m.Info.cbSize = sizeof(m.Info);
    if (GetMonitorInfoW(monitor, &m.Info))
        reinterpret_cast<std::vector<Monitor>*>(list)->push_back(m);
    return TRUE;
}

void PrintRect(const char* name, const RECT& r) {
    std::printf(" %s %ld,%ld,%ld,%ld", name, r.left, r.top, r.right, r.bottom);
}

int IndexOf(const std::vector<Monitor>& monitors, HMONITOR handle) {
    for (std::size_t i = 0; i < monitors.size(); ++i)
        if (monitors[i].Handle == handle)
            return static_cast<int>(i);
    return handle == nullptr ? -1 : -2;  // -2: a handle EnumDisplayMonitors did not give
}

// The colour of one screen pixel through a memory DC, as a capture reads it.
std::string PixelAt(HDC screen, int x, int y) {
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 1, 1);
    HGDIOBJ old = SelectObject(memory, bitmap);
    char text[32] = "failed";
    if (BitBlt(memory, 0, 0, 1, 1, screen, x, y, SRCCOPY | CAPTUREBLT)) {
        const COLORREF c = GetPixel(memory, 0, 0);
        std::snprintf(text, sizeof text, "0x%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    std::printf("monitors %zu (SM_CMONITORS %d)\n", monitors.size(), GetSystemMetrics(SM_CMONITORS));
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        std::printf("monitor %zu", i);
        PrintRect("rect", monitors[i].Info.rcMonitor);
        PrintRect("work", monitors[i].Info.rcWork);
        std::printf(" primary %d device %ls\n", (monitors[i].Info.dwFlags & MONITORINFOF_PRIMARY) ? 1 : 0,
                    monitors[i].Info.szDevice);
    }
    std::printf("virtual %d,%d %dx%d screen %dx%d\n", GetSystemMetrics(SM_XVIRTUALSCREEN),
                GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CXVIRTUALSCREEN),
                GetSystemMetrics(SM_CYVIRTUALSCREEN), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));

    HDC screen = GetDC(nullptr);
    RECT clip{};
    const int clipKind = GetClipBox(screen, &clip);
    std::printf("dc horzres %d vertres %d desktophorzres %d desktopvertres %d logpixelsx %d clipbox-kind %d",
                GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, VERTRES), GetDeviceCaps(screen, DESKTOPHORZRES),
                GetDeviceCaps(screen, DESKTOPVERTRES), GetDeviceCaps(screen, LOGPIXELSX), clipKind);
    PrintRect("clipbox", clip);
    std::printf("\n");

    POINT cursor{};
    GetCursorPos(&cursor);
    std::printf("cursor %ld,%ld\n", cursor.x, cursor.y);

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto comma = arg.find(',');
        if (comma == std::string::npos)
            continue;
        const POINT p{std::atol(arg.substr(0, comma).c_str()), std::atol(arg.substr(comma + 1).c_str())};
        std::printf("point %ld,%ld pixel %s from-point-null %d nearest %d primary %d\n", p.x, p.y,
                    PixelAt(screen, p.x, p.y).c_str(), IndexOf(monitors, MonitorFromPoint(p, MONITOR_DEFAULTTONULL)),
                    IndexOf(monitors, MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST)),
                    IndexOf(monitors, MonitorFromPoint(p, MONITOR_DEFAULTTOPRIMARY)));
    }
    ReleaseDC(nullptr, screen);
    return 0;
}
