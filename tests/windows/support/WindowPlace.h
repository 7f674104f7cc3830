// Where a window stands on the screen and how large it is, as the platform reports it: what the
// user sees of the window's place, whatever the program meant it to be.
#pragma once

#include <windows.h>

#include <ostream>

#include "magnifier/Desktop.h"

// Empty when the window is gone.
inline Rect WindowPlaceOf(HWND window) {
    RECT r{};
    if (!GetWindowRect(window, &r))
        return {};
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// How a failed check prints a rectangle.
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.Left << ", " << r.Top << ", " << r.Width << " x " << r.Height << "}";
}
