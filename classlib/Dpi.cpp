#include "classlib/Dpi.h"

#include "classlib/Handles.h"
#include "classlib/SystemFunction.h"

namespace {

// MONITOR_DPI_TYPE's MDT_EFFECTIVE_DPI (shellscalingapi.h).
constexpr int kEffectiveDpi = 0;

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForSystemFn = UINT(WINAPI*)();
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

using classlib::SystemFunction;

// Half of 100 % to ten times it: wider than any scale Windows offers (100 % to 500 %) or a Wine
// prefix's LogPixels is likely to be set to.
constexpr int kLowestDpi = 48;
constexpr int kHighestDpi = 960;

}  // namespace

int SystemDpi() {
    static const auto getDpiForSystem = SystemFunction<GetDpiForSystemFn>(L"user32.dll", "GetDpiForSystem");
    if (getDpiForSystem)
        return static_cast<int>(getDpiForSystem());
    WindowDc screen(nullptr);
    const int dpi = screen.get() ? ::GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int WindowDpi(HWND hwnd) {
    static const auto getDpiForWindow = SystemFunction<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
    if (getDpiForWindow && hwnd) {
        if (const UINT dpi = getDpiForWindow(hwnd))
            return static_cast<int>(dpi);
    }
    return SystemDpi();
}

int MonitorDpi(HMONITOR monitor) {
    static const auto getDpiForMonitor = SystemFunction<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
    if (getDpiForMonitor && monitor) {
        UINT x = 0, y = 0;
        if (SUCCEEDED(getDpiForMonitor(monitor, kEffectiveDpi, &x, &y)) && x > 0)
            return static_cast<int>(x);
    }
    return SystemDpi();
}

int PrimaryMonitorDpi() {
    return MonitorDpi(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

// NOTE: AdjustWindowRectEx measures the frame at the system DPI; a per-monitor aware window on a
// monitor of another DPI has a frame of that monitor's DPI ("AdjustWindowRectExForDpi function",
// Windows 10 1607).
void AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, HWND window) {
    static const auto adjustForDpi =
        SystemFunction<AdjustWindowRectExForDpiFn>(L"user32.dll", "AdjustWindowRectExForDpi");
    if (adjustForDpi && window && adjustForDpi(&rect, style, /* bMenu */ FALSE, exStyle, WindowDpi(window)))
        return;
    ::AdjustWindowRectEx(&rect, style, /* bMenu */ FALSE, exStyle);
}

int SystemMetricForDpi(int index, int dpi) {
    static const auto getSystemMetricsForDpi =
        SystemFunction<GetSystemMetricsForDpiFn>(L"user32.dll", "GetSystemMetricsForDpi");
    if (getSystemMetricsForDpi)
        return getSystemMetricsForDpi(index, static_cast<UINT>(dpi));
    return ::MulDiv(::GetSystemMetrics(index), dpi, SystemDpi());
}

std::optional<DpiChange> DpiChangeFromMessage(WPARAM wParam, LPARAM lParam) {
    const int dpi = LOWORD(wParam);
    if (HIWORD(wParam) != dpi || dpi < kLowestDpi || dpi > kHighestDpi || !lParam)
        return std::nullopt;
    // NOTE: another program can send WM_DPICHANGED with any lParam (it is not one of the messages
    // whose pointers the system carries between processes, and it comes straight to the window
    // procedure, past the filter of posted ones). ReadProcessMemory reads it without faulting: it
    // "fails if the requested read operation crosses into an area of the process that is
    // inaccessible" (ReadProcessMemory function, learn.microsoft.com/windows/win32/api/memoryapi/
    // nf-memoryapi-readprocessmemory).
    RECT suggested{};
    SIZE_T read = 0;
    if (!::ReadProcessMemory(::GetCurrentProcess(), reinterpret_cast<const void*>(lParam), &suggested,
                             sizeof(suggested), &read) ||
        read != sizeof(suggested))
        return std::nullopt;
    if (suggested.right <= suggested.left || suggested.bottom <= suggested.top)
        return std::nullopt;
    return DpiChange{dpi, suggested};
}
