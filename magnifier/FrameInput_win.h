// What a live frame is made from, read once per event by the magnifier's front door and handed
// down to the view: the desktop, where the window really stands, the cursor and the text cursor of
// the program in front. The view decides from these values alone (what the frame centres on, the
// source, the window's place) and the renderer draws what the view hands it, so nothing of a frame
// reads the platform or the window again or calls back up for them.
#pragma once

#include <optional>
#include <utility>

#include "magnifier/MagnifierState.h"
#include "magnifier/MagnifierWindow.h"
#include "magnifier/SurfaceOps_win.h"

struct FrameInput {
    ::Desktop Desktop;
    // Where the window really stands; none when it could not be read.
    std::optional<Rect> Place;
    // None when not even the pointer's position can be read (another desktop is active).
    std::optional<CursorSample> Cursor;
    // The text cursor (or the focused control) of the program in front; none when none is known.
    std::optional<Rect> TextCursor;
};

// Everything a frame needs, on the desktop the caller read for this event.
inline FrameInput ReadFrame(SurfaceOps& ops, MagnifierWindow& window, Desktop desktop) {
    return {std::move(desktop), window.PlaceOnScreen(), ops.ReadCursor(), ops.ReadTextCursor()};
}
