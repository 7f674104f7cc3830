// Zoom, wheel, "Fix Window size" and the display-change placement: the parts of these commands
// that only change MagnifierState. Rendering, timers and menus stay with the window code.
#pragma once

#include <cstdint>
#include <optional>

#include "magnifier/MagnifierState.h"

// ZoomFactor := zoom (1..12, every caller keeps to it), then the source is centred on the window.
// The lens view adds what its move drag needs (LensZoom).
void ApplyZoom(MagnifierState& s, std::int32_t zoom);

enum class WheelDirection {
    Down,  // turned toward the user: zoom in
    Up,    // turned away from the user: zoom out
};

// The zoom one wheel notch leads to; empty at the ends (12 for Down, 1 for Up), where nothing
// changes.
std::optional<std::int32_t> WheelZoomTarget(const MagnifierState& s, WheelDirection d);

// "Fix Window size": the size rounded down to multiples of the zoom, raised to the minimum size
// (240 at 96 DPI), then cut at
// the screen edge; the top-left corner stays; the source is centred on the new window.
void FixWindowSize(MagnifierState& s, ScreenSize screen);

// After a display change: a window larger than the new screen cut to its size, then moved onto
// it, left/top rule first. Then DownLeft/DownTop follow.
void KeepWindowOnScreen(MagnifierState& s, ScreenSize screen);

// The window's screen changed its DPI (or the window moved to a screen of another DPI): the
// minimum size for the new DPI, the window at the rectangle the platform suggests, not under the
// minimum and kept on the screen as after a display change, the source centred on it. A resize in
// progress goes on from the new size; what else a drag needs differs between the views (LiveDpi,
// LensDpi).
void ApplyDpi(MagnifierState& s, std::int32_t dpi, Rect suggested, ScreenSize screen);
