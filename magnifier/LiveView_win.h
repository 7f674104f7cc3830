// The live view: the window shows, zoomed, the screen around the pointer, one frame per tick of
// the window's frame timer. A frame reads the cursor once and hands that reading on: the source
// rectangle is centred on it, captured, the window's own rectangle blanked (the window must not
// magnify itself), the cursor drawn in from the same reading, and the picture presented. Busy is
// set while a frame runs, so that a tick arriving during one (a menu's or a message box's loop
// dispatches timer messages) makes none. A press and drag moves (left) or resizes (right) the
// window, with a frame after every change; the arithmetic is the core's (LiveDrag).
#pragma once

#include <cstdint>
#include <utility>

#include "base/MouseButton.h"
#include "magnifier/ViewParts_win.h"

class LiveView {
  public:
    explicit LiveView(ViewParts parts) : parts_(std::move(parts)) {}

    // Chooses the view: the frame timer's period, the state's view, the timer running while the
    // window is shown.
    void Select();
    // The window has just been shown (the screen captured): a frame at once, then the timer.
    void Shown();

    // A tick of the frame timer: a frame at the cursor, unless one is running, the screen changed
    // size, or the cursor cannot be read (another desktop is active).
    void Tick();
    // One frame for the cursor reading.
    void Frame(const CursorSample& cursor);
    // After a zoom or a new window size: a frame at the cursor now, as the source centred on the
    // window would be the window's own blanked area; the window keeps its place.
    void ShowNewZoomOrSize();

    void Press(TMouseButton button, std::int32_t x, std::int32_t y);
    void Move(std::int32_t x, std::int32_t y);

  private:
    // Takes the window's place from where it really stands when a window manager moved it.
    void FollowPlaceOnScreen();

    ViewParts parts_;
};
