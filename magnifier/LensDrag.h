// The lens view's press and move arithmetic, and the release and leave rules that both views
// share. The lens view anchors in screen coordinates: DownX = WindowLeft + x at the press.
#pragma once

#include <cstdint>
#include <optional>

#include "base/MouseButton.h"
#include "magnifier/MagnifierState.h"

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
std::optional<LensStep> LensMouseMove(MagnifierState& s, std::int32_t x, std::int32_t y, ScreenSize screen);

// Whether a release opens the popup menu: the right button, with no resize step handled since
// the last press. The window opens the menu before the drag ends.
bool ReleaseOpensMenu(const MagnifierState& s, TMouseButton button);
// A release of any button ends whatever drag is in progress.
void EndDrag(MagnifierState& s);
// Both rules of a release in one: returns whether the menu opens, and ends the drag.
bool MouseRelease(MagnifierState& s, TMouseButton button);

// The pointer left the window: a drag in progress ends.
void MouseLeave(MagnifierState& s);
