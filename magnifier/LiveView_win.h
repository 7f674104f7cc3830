// The live view: the window shows, zoomed, the screen around the pointer, one frame per tick of
// the window's frame timer. A frame is made from what the magnifier read for its event (FrameInput:
// the desktop, the window's real place, the cursor, the text cursor): the view chooses the point
// to centre on and the source rectangle around it and hands the renderer the rectangles to draw:
// the source captured, the window's own rectangle blanked (the window must not magnify itself),
// the cursor drawn in from the same reading, and the picture presented. Busy is set while a frame
// runs, so that a tick arriving during one (a menu's or a message box's loop dispatches timer
// messages) makes none. A press and drag moves (left) or resizes (right) the window, with a frame
// after every change, made here and not through the timer; the arithmetic is the core's
// (LiveDrag).
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "base/MouseButton.h"
#include "magnifier/ViewParts_win.h"
#include "magnifier/View_win.h"

class LiveView : public View {
  public:
    explicit LiveView(ViewParts parts) : parts_(std::move(parts)) {}

    // Chooses the view: the frame timer's period, the state's view, the timer running while the
    // window is shown.
    void Select() override;
    // The window has just been shown (the desktop captured): a frame at once, then the timer.
    void Shown(const FrameInput& input) override;

    // A tick of the frame timer: a frame at the cursor, unless one is running or the cursor could
    // not be read (another desktop is active).
    void Tick(const FrameInput& input);
    // After a zoom or a new window size: a frame at the cursor now, as the source centred on the
    // window would be the window's own blanked area; the window keeps its place.
    void ShowNewZoomOrSize(const FrameInput& input) override;
    void Zoom(std::int32_t zoom) override;
    void Dpi(std::int32_t dpi, Rect suggested, const Desktop& desktop) override;
    // Nothing at once: the next frame shows the new zoom.
    void ShowWheelZoom() override {}
    // One frame at the cursor, presented at the window's new place.
    void ShowNewDpi(const FrameInput& input) override;

    // Always taken (true).
    bool Press(TMouseButton button, std::int32_t x, std::int32_t y) override;
    // True after each step of a drag.
    bool Move(std::int32_t x, std::int32_t y, const Desktop& desktop) override;
    // The frame of the step, as a tick makes it; the drag places the window itself.
    void ShowMove(const FrameInput& input) override;
    // Nothing in the live view.
    void DoubleClick() override {}

  private:
    // One frame from the input, the source centred on the pointer or the text cursor, on the
    // input's desktop, the window taken from `place` (where it really stands) outside a drag;
    // unless one is running, there are no surfaces or the cursor could not be read. Presented with
    // the window's position during a drag or when `move`.
    void Magnify(const FrameInput& input, const std::optional<Rect>& place, bool move);
    // A frame at the input's cursor, as a tick makes it; without a reading (another desktop is
    // active) the picture is drawn again as it is, presented with the window's position.
    void FrameAtCursor(const FrameInput& input, const std::optional<Rect>& place, bool move);

    ViewParts parts_;
};
