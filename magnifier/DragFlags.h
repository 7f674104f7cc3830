// The drag flags (Moving, Sizing, Dragged) and their rules, the same in both views: which press
// starts which drag, what a release, a leave and a move without the drag's button end, and when a
// release opens the popup menu.
#pragma once

#include "base/MouseButton.h"
#include "magnifier/MagnifierState.h"

// The drag flags at a press: the left button starts a move unless a resize runs, the right one a
// resize unless a move runs; every press clears Dragged.
void BeginDrag(MagnifierState& s, TMouseButton button);

// Whether a release opens the popup menu: the right button, with no resize step handled since
// the last press. The window opens the menu before the drag ends.
bool ReleaseOpensMenu(const MagnifierState& s, TMouseButton button);
// A release of any button ends whatever drag is in progress.
void EndDrag(MagnifierState& s);
// Both rules of a release in one: returns whether the menu opens, and ends the drag.
bool MouseRelease(MagnifierState& s, TMouseButton button);

// The pointer left the window: a drag in progress ends.
void MouseLeave(MagnifierState& s);

// The buttons a mouse move reports held.
struct HeldButtons {
    bool Left = false;
    bool Right = false;
};
// A move that reports the button of the drag in progress (left: move, right: resize) no longer
// held: its release never came (another program posted the press, or the release went to another
// window). The drag ends as the release would have ended it, and nothing else of a release
// happens (no menu). Returns whether a drag ended so.
bool EndDragWithoutItsButton(MagnifierState& s, HeldButtons held);
