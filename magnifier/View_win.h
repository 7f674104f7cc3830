// What the magnifier asks of the chosen view: each view (LiveView, LensView) answers every event
// its own way, so the magnifier hands an event on without asking which view is chosen. What an
// event needs of the platform and the window (the desktop, and for a picture the frame's input:
// where the window really stands, the cursor, the text cursor) the magnifier reads once and hands
// down; a view never calls back up for it.
#pragma once

#include <cstdint>

#include "base/MouseButton.h"
#include "magnifier/FrameInput_win.h"
#include "magnifier/MagnifierState.h"

class View {
  public:
    virtual ~View() = default;

    // Chooses the view: its timer, its state, its first picture.
    virtual void Select() = 0;
    // The window has just been shown (the desktop captured).
    virtual void Shown(const FrameInput& input) = 0;

    // The zoom (1..12) into the state, with what a drag in progress needs to go on from it.
    virtual void Zoom(std::int32_t zoom) = 0;
    // After a zoom chosen in the menu or a new window size.
    virtual void ShowNewZoomOrSize(const FrameInput& input) = 0;
    // After a wheel notch changed the zoom.
    virtual void ShowWheelZoom() = 0;
    // A change of the window's monitor's DPI into the state: the window at the suggested
    // rectangle, with what a drag in progress needs to go on from it.
    virtual void Dpi(std::int32_t dpi, Rect suggested, const Desktop& desktop) = 0;
    // After a change of the DPI: the picture rendered once and presented at the window's new place
    // (the one just taken from the suggestion, not where the window stood before).
    virtual void ShowNewDpi(const FrameInput& input) = 0;

    // A press in window-client coordinates; true when the view took it.
    virtual bool Press(TMouseButton button, std::int32_t x, std::int32_t y) = 0;
    // A move: the drag's step, if one is in progress, into the state; true when the view shows the
    // step with a frame of the event's input (ShowMove), false when there is nothing more to show.
    virtual bool Move(std::int32_t x, std::int32_t y, const Desktop& desktop) = 0;
    virtual void ShowMove(const FrameInput& input) = 0;
    virtual void DoubleClick() = 0;
};
