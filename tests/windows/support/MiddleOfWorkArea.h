// Puts a window in the middle of its monitor's work area, where the system centres a message box.
#pragma once

#include <windows.h>

// The work area of the window's monitor; empty when it cannot be read.
inline RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return RECT{};
    return monitor.rcWork;
}

// The window shown, size x size, centred in that work area, without activation; its rectangle.
inline RECT ShowInMiddleOfWorkArea(HWND window, int size) {
    const RECT work = WorkAreaOf(window);
    const int centreX = (work.left + work.right) / 2;
    const int centreY = (work.top + work.bottom) / 2;
    SetWindowPos(window, nullptr, centreX - size / 2, centreY - size / 2, size, size,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RECT placed{};
    GetWindowRect(window, &placed);
    return placed;
}
