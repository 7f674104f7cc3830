// The lens view's arithmetic: the choice of the view, the press and the move. The lens view
// anchors in screen coordinates: DownX = WindowLeft + x at the press.
#pragma once

#include <cstdint>
#include <optional>

#include "base/MouseButton.h"
#include "magnifier/MagnifierState.h"

// State part of choosing the lens view: ViewMode, and the lens centred on the window
// (CentreLensOnWindow).
void SelectLensView(MagnifierState& s);

// The source centred on the window, and the source anchors with it.
void CentreLensOnWindow(MagnifierState& s);

// The zoom in the lens view: ApplyZoom, and a move drag in progress goes on from the re-centred
// source (its anchors move with the source), so the next move keeps the window under the pointer
// instead of centring it on the old source.
void LensZoom(MagnifierState& s, std::int32_t zoom);

// A change of the DPI in the lens view: ApplyDpi, and a move drag in progress goes on from the
// re-centred source, as after a zoom.
void LensDpi(MagnifierState& s, std::int32_t dpi, Rect suggested, const Desktop& desktop);

// Anchors for every button: the pointer's screen position, the window size and the source
// position. Starts a move (left, unless resizing) or a resize (right, unless moving); clears
// Dragged.
void LensPress(MagnifierState& s, TMouseButton button, std::int32_t x, std::int32_t y);

// What one lens drag step changed, for the refresh of the snapshot: Union covers Previous (the
// window before the step) and Current (after it). Move tells the caller to present with the
// window's position (move) or without it (resize).
struct LensStep {
    bool Move;
    Rect Union;
    Rect Previous;
    Rect Current;
};

// One mouse move: the move branch when Moving, the resize branch when Sizing, up to and including
// the new state and the union; empty when no drag runs. Dragged is left to the caller, which sets
// it after a resize step has been presented.
std::optional<LensStep> LensMouseMove(MagnifierState& s, std::int32_t x, std::int32_t y, const Desktop& desktop);
