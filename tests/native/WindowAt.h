// The state most tests start from: a window at a given place and size, a zoom, and the source
// centred on the window as choosing a view or a zoom leaves it.
#pragma once

#include <cstdint>

#include "magnifier/MagnifierState.h"

inline MagnifierState WindowAt(Rect window, std::int32_t zoom, TViewModes view = vmFreezed) {
    MagnifierState s;
    s.WindowLeft = window.Left;
    s.WindowTop = window.Top;
    s.WindowWidth = window.Width;
    s.WindowHeight = window.Height;
    s.ZoomFactor = zoom;
    s.ViewMode = view;
    CentreSourceOnWindow(s);
    return s;
}
