// The lens view: the window shows, zoomed, part of a picture of the screen taken when the view was
// chosen (or the window last shown), and a drag moves the lens over it (left button) or resizes
// it (right button). The window is on the screen while it moves, so each step takes the screen
// anew under the lens's old and new places and keeps the picture of the window's own place from
// before. There is no timer: a press is where the lens meets a screen that changed its size
// meanwhile. The arithmetic is the core's (LensDrag).
#pragma once

#include <cstdint>
#include <utility>

#include "base/MouseButton.h"
#include "magnifier/ViewParts_win.h"

class LensView {
  public:
    explicit LensView(ViewParts parts) : parts_(std::move(parts)) {}

    // Chooses the view: no frame timer, the source centred on the window, and a fresh picture of
    // the screen without the window (a shown window is hidden and shown again for it).
    void Select();
    // The window has just been shown (the screen captured): the lens drawn where the window is.
    void Shown();
    // After a zoom or a new window size: the lens drawn again with the window's place.
    void ShowNewZoomOrSize();

    // False when the press met a changed screen instead (the window is then hidden or rebuilt).
    bool Press(TMouseButton button, std::int32_t x, std::int32_t y);
    void Move(std::int32_t x, std::int32_t y);
    // A fresh picture of the screen: the window hidden and shown again.
    void DoubleClick();

  private:
    ViewParts parts_;
};
