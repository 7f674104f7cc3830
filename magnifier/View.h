// What the magnifier asks of the chosen view: each view (LiveView, LensView) answers every event
// its own way, so the magnifier hands an event on without asking which view is chosen.
#pragma once

#include <cstdint>

#include "base/MouseButton.h"
#include "magnifier/MagnifierState.h"

class View {
  public:
    virtual ~View() = default;

    // Chooses the view: its timer, its state, its first picture.
    virtual void Select() = 0;
    // The window has just been shown (the screen captured).
    virtual void Shown() = 0;

    // The zoom (1..12) into the state, with what a drag in progress needs to go on from it.
    virtual void Zoom(std::int32_t zoom) = 0;
    // After a zoom chosen in the menu or a new window size.
    virtual void ShowNewZoomOrSize() = 0;
    // After a wheel notch changed the zoom.
    virtual void ShowWheelZoom() = 0;
    // A change of the screen's DPI into the state: the window at the suggested rectangle, with what
    // a drag in progress needs to go on from it.
    virtual void Dpi(std::int32_t dpi, Rect suggested) = 0;
    // After a change of the screen's DPI, the picture already rendered at the window's new place.
    virtual void ShowNewDpi() = 0;

    // A press in window-client coordinates; false when it met a changed screen instead.
    virtual bool Press(TMouseButton button, std::int32_t x, std::int32_t y) = 0;
    virtual void Move(std::int32_t x, std::int32_t y) = 0;
    virtual void DoubleClick() = 0;
};
