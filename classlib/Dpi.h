// The screen's dots per inch as the program sees them, read through the documented calls: those of
// Windows 10 1607 and 8.1 looked up at run time (older systems, and MinGW's import libraries,
// lack them), the device context's LOGPIXELSX where they are missing. The program is per-monitor
// DPI aware (its manifest), so every coordinate it gets is in physical pixels and only what is
// given for a 96-DPI screen (window sizes, fonts, icons) is scaled with these values.
#pragma once

#include <windows.h>

#include <optional>

// The DPI of the monitor a window is on (GetDpiForWindow); the system DPI where that is missing.
int WindowDpi(HWND hwnd);
// The DPI of a monitor (GetDpiForMonitor, the effective DPI); the system DPI where that is missing.
int MonitorDpi(HMONITOR monitor);
// The DPI of the primary monitor, where the notification area is.
int PrimaryMonitorDpi();
// The system DPI (GetDpiForSystem), or LOGPIXELSX of the screen's device context.
int SystemDpi();
// The window rectangle for a client rectangle (in place), measured for the DPI of the window when
// there is one (AdjustWindowRectExForDpi), else for the system DPI (AdjustWindowRectEx).
void AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, HWND window);
// A system metric for a DPI (GetSystemMetricsForDpi), or the metric at the system DPI scaled to it.
int SystemMetricForDpi(int index, int dpi);

// What a WM_DPICHANGED announces: the new DPI and the rectangle the window should take.
struct DpiChange {
    int Dpi;
    RECT Suggested;
};
// The change a WM_DPICHANGED's parameters announce, when they can be the system's: both words of
// wParam the same DPI, within the scales a screen has, and lParam pointing to a readable rectangle
// that is not empty. Anything else (a message sent by another program with values of its own) is
// no change.
std::optional<DpiChange> DpiChangeFromMessage(WPARAM wParam, LPARAM lParam);
