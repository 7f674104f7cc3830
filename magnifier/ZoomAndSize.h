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
// (240 at 96 DPI), then, unless the monitors show all of it, cut at the far edges of the monitor
// under its centre; the top-left corner stays; the source is centred on the new window.
void FixWindowSize(MagnifierState& s, const Desktop& desktop);

// After a display change: a window that the monitors no longer show wholly (its monitor gone,
// smaller or moved) goes wholly onto the monitor under its centre or the nearest one: cut to that
// monitor's size if larger, then moved onto it, left/top rule first. Then DownLeft/DownTop follow.
void KeepWindowOnScreen(MagnifierState& s, const Desktop& desktop);

// The window's monitor changed its DPI (or the window moved to a monitor of another DPI): the
// minimum size for the new DPI, the window at the rectangle the platform suggests, not under the
// minimum and kept as after a display change (on the monitor of the suggested rectangle, not the
// primary), the source centred on it. A resize in
// progress goes on from the new size; what else a drag needs differs between the views (LiveDpi,
// LensDpi).
void ApplyDpi(MagnifierState& s, std::int32_t dpi, Rect suggested, const Desktop& desktop);
