// The live view's arithmetic: the choice of the view, the press and the move. X and Y are
// window-client coordinates (the window has no frame, so they are also window coordinates). The
// window code does the cursor shapes and renders one frame whenever a move reports a change.
#pragma once

#include <cstdint>

#include "base/MouseButton.h"
#include "magnifier/MagnifierState.h"

// State part of choosing the live view: ViewMode, Busy cleared.
void SelectLiveView(MagnifierState& s);

// Takes the anchors for every button (the grab point and the window rectangle); a left press
// starts a move unless a resize runs, a right press a resize unless a move runs; clears Dragged.
void LivePress(MagnifierState& s, TMouseButton button, std::int32_t x, std::int32_t y);

// A change of the DPI in the live view: ApplyDpi, and a drag in progress goes on from the new
// window. The pointer is in client coordinates: a resize's anchor shifts as the window moved, a
// move's grab point stays over the same part of the window in proportion, as the platform's
// suggested rectangle keeps it.
void LiveDpi(MagnifierState& s, std::int32_t dpi, Rect suggested, const Desktop& desktop);

enum class LiveMoveResult { None, Moved, Resized };

// One mouse move. Moving: new WindowLeft/WindowTop, free wherever the monitors show the whole
// window, else held on the monitor under the pointer (KeepOnDesktop, "past" the edge) with the
// anchor re-based on each axis held. Sizing: new WindowWidth/WindowHeight (ResizeStep, "past").
// Dragged is left to the caller, which sets it once the frame is drawn.
LiveMoveResult LiveMouseMove(MagnifierState& s, std::int32_t x, std::int32_t y, const Desktop& desktop);
