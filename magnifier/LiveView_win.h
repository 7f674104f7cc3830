// The live view: the window shows, zoomed, the screen around the pointer, one frame per tick of
// the window's frame timer. A frame reads the cursor once and hands that reading on: the source
// rectangle is centred on it, captured, the window's own rectangle blanked (the window must not
// magnify itself), the cursor drawn in from the same reading, and the picture presented. Busy is
// set while a frame runs, so that a tick arriving during one (a menu's or a message box's loop
// dispatches timer messages) makes none. A press and drag moves (left) or resizes (right) the
// window, with a frame after every change, made here and not through the timer; the arithmetic is
// the core's (LiveDrag).
#pragma once

#include <cstdint>
#include <utility>

#include "base/MouseButton.h"
#include "magnifier/View.h"
#include "magnifier/ViewParts_win.h"

class LiveView : public View {
  public:
    explicit LiveView(ViewParts parts) : parts_(std::move(parts)) {}

    // Chooses the view: the frame timer's period, the state's view, the timer running while the
    // window is shown.
    void Select() override;
    // The window has just been shown (the screen captured): a frame at once, then the timer.
    void Shown() override;

    // A tick of the frame timer, and the frame the view makes itself (when shown, after each step of
    // a drag): a frame at the cursor, unless one is running, the screen changed size, or the cursor
    // cannot be read (another desktop is active).
    void Tick();
    // One frame for the cursor reading.
    void Frame(const CursorSample& cursor);
    // After a zoom or a new window size: a frame at the cursor now, as the source centred on the
    // window would be the window's own blanked area; the window keeps its place.
    void ShowNewZoomOrSize() override;
    void Zoom(std::int32_t zoom) override;
    void Dpi(std::int32_t dpi, Rect suggested) override;
    // Nothing at once: the next frame shows the new zoom.
    void ShowWheelZoom() override {}
    // A frame at the cursor, as after a new size.
    void ShowNewDpi() override { ShowNewZoomOrSize(); }

    // Always taken (true).
    bool Press(TMouseButton button, std::int32_t x, std::int32_t y) override;
    void Move(std::int32_t x, std::int32_t y) override;
    // Nothing in the live view.
    void DoubleClick() override {}

  private:
    // Takes the window's place from where it really stands when a window manager moved it.
    void FollowPlaceOnScreen();

    ViewParts parts_;
};
