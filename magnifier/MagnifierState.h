// The magnifier's whole working state, its limits and the three rules that place the magnified
// region. Plain integer arithmetic, no windowing system: the desktop is always passed in, read
// afresh by the caller, so a change of the monitors is seen by the next computation.
// Integer division truncates toward zero, as C++ does.
#pragma once

#include <cstdint>

#include "base/Colors.h"
#include "base/DpiScale.h"
#include "magnifier/Desktop.h"

enum TViewModes : std::uint8_t { vmFreezed = 0, vmOutside = 1 };

// Both for a screen of 96 DPI; the window scales them with the screen's DPI (MinimumSizeForDpi).
constexpr std::int32_t MinimumWindowSize = 240;
constexpr std::int32_t kInitialWindowSize = 240;
constexpr std::int32_t kMinZoom = 1;
constexpr std::int32_t kMaxZoom = 12;
constexpr std::int32_t kInitialZoom = 2;
constexpr std::int32_t kStretchSharp = 0;
constexpr std::int32_t kStretchHalftone = 4;  // HALFTONE
constexpr std::int32_t kInitialCaptureInterval = 33;

struct MagnifierState {
    std::int32_t WindowLeft = 0;
    std::int32_t WindowTop = 0;
    std::int32_t WindowWidth = 0;
    std::int32_t WindowHeight = 0;
    std::int32_t SourceLeft = 0;
    std::int32_t SourceTop = 0;
    std::int32_t SourceWidth = 0;
    std::int32_t SourceHeight = 0;
    std::int32_t ZoomFactor = 0;
    // Where the current press began: screen coordinates in the lens view, client coordinates in
    // the live view. Moved along when a drag reaches a limit.
    std::int32_t DownX = 0;
    std::int32_t DownY = 0;
    std::int32_t DownLeft = 0;
    std::int32_t DownTop = 0;
    std::int32_t DownWidth = 0;
    std::int32_t DownHeight = 0;
    std::int32_t DownSourceLeft = 0;
    std::int32_t DownSourceTop = 0;
    bool Moving = false;
    bool Sizing = false;
    bool Dragged = false;
    bool Busy = false;
    std::int32_t StretchMode = 0;
    std::uint32_t ColorEffect = 0;
    bool MirrorX = false;
    bool MirrorY = false;
    bool ShowCursor = false;
    std::int32_t CaptureInterval = 0;
    TViewModes ViewMode = vmFreezed;
    // The smallest width and height a resize or "Fix Window size" leaves: MinimumWindowSize
    // scaled to the DPI of the window's screen (240 at 96 DPI, 360 at 144).
    std::int32_t MinimumSize = MinimumWindowSize;

    Rect Window() const { return {WindowLeft, WindowTop, WindowWidth, WindowHeight}; }
    Rect Source() const { return {SourceLeft, SourceTop, SourceWidth, SourceHeight}; }
};

// Source size from the window size and zoom; source centred on the window. No limit applies.
void CentreSourceOnWindow(MagnifierState& s);
// Window position centred on the source (lens move); the caller applies the screen limits.
void CentreWindowOnSource(MagnifierState& s);
// Source size as above, placed around point (x, y), then kept on the monitor under the point (or
// the nearest), so that each monitor behaves as the one screen did: left/top limit first,
// right/bottom limit second.
void CentreSourceOnPoint(MagnifierState& s, std::int32_t x, std::int32_t y, const Desktop& desktop);

// The window's place taken from where the window really stands, for when something else (a
// desktop's window manager) moved it. A place of another size is not the window as the program
// sized it (hidden, or being shown) and is left. True when the place changed.
bool FollowPlace(MagnifierState& s, const Rect& place);

// The minimum (and start) size of the window on a screen of that DPI.
constexpr std::int32_t MinimumSizeForDpi(std::int32_t dpi) {
    return ScaleForDpi(MinimumWindowSize, dpi);
}

// The values that main-window creation gives the record: window 240 x 240 (scaled to the DPI) at
// the top-right corner of the primary monitor, zoom 2, the other defaults, and the source centred
// on the window. The Down* fields and ViewMode are left as they are.
void SetCreationDefaults(MagnifierState& s, const Desktop& desktop, std::int32_t dpi = kDesignDpi);
