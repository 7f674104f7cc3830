// Prints the desktop of monitors as a Windows program sees it, for the end-to-end tests and for
// measuring what the platform does with several monitors:
//   monitor_probe.exe [X,Y ...] [window=LEFT,TOP]
// One line each: every monitor (its rectangle, work area, whether it is the primary, in the order
// EnumDisplayMonitors gives), the virtual screen's metrics, the screen's device context (its
// size, its clip box, its DPI), the cursor's position (GetCursorPos, GetCursorInfo), and for each
// point given (Windows coordinates): the colour a BitBlt from the screen's device context reads
// there (0xRRGGBB, or "failed") and the monitor MonitorFromPoint chooses with each of its flags
// (the monitor's index, -1 for none); with window=, where a window of its own stands
// (PlaceWindow). Exit code 0.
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

// The colour of one screen pixel as a capture reads it: the top-left pixel of a 64 x 64 copy
// from the screen into a 32-bpp DIB section (as the magnifier's surfaces are), with the copy's
// top-left corner at x, y.
std::string PixelAt(HDC screen, int x, int y) {
    constexpr int kSize = 64;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kSize;
    info.bmiHeader.biHeight = -kSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    char text[32] = "failed";
    if (bits != nullptr && BitBlt(memory, 0, 0, kSize, kSize, screen, x, y, SRCCOPY | CAPTUREBLT)) {
        GdiFlush();
        std::snprintf(text, sizeof text, "0x%06lX", static_cast<unsigned long>(*static_cast<DWORD*>(bits) & 0xFFFFFF));
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return text;
}

// A topmost layered popup of its own, 240 x 240 at LEFT,TOP, shown without activation: placed
// by UpdateLayeredWindow, then by SetWindowPos, each kept for two seconds, with GetWindowRect
// printed after each; where the X server shows it is for the caller to read meanwhile (xwininfo).
void PlaceWindow(const std::string& at) {
    const auto comma = at.find(',');
    const int left = std::atoi(at.substr(0, comma).c_str());
    const int top = std::atoi(at.substr(comma + 1).c_str());
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QvMonitorProbe";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED, L"QvMonitorProbe", L"Monitor probe",
                                  WS_POPUP, left, top, 240, 240, nullptr, nullptr, windowClass.hInstance, nullptr);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 240, 240);
    HGDIOBJ old = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, 240, 240, WHITENESS);
    POINT position{left, top};
    SIZE size{240, 240};
    POINT origin{0, 0};
    UpdateLayeredWindow(window, screen, &position, &size, memory, &origin, 0, nullptr, ULW_OPAQUE);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    const auto report = [&](const char* how) {
        RECT r{};
        GetWindowRect(window, &r);
        std::printf("window %s asked %d,%d rect %ld,%ld,%ld,%ld\n", how, left, top, r.left, r.top, r.right, r.bottom);
        std::fflush(stdout);
        for (const DWORD end = GetTickCount() + 2000; GetTickCount() < end;) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
            Sleep(20);
        }
    };
    report("layered-update");
    SetWindowPos(window, nullptr, left, top, 240, 240, SWP_NOZORDER | SWP_NOACTIVATE);
    report("set-window-pos");
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DestroyWindow(window);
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
    CURSORINFO info{};
    info.cbSize = sizeof(info);
    GetCursorInfo(&info);
    std::printf("cursor %ld,%ld cursor-info %ld,%ld\n", cursor.x, cursor.y, info.ptScreenPos.x, info.ptScreenPos.y);

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("window=", 0) == 0) {
            PlaceWindow(arg.substr(7));
            continue;
        }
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
