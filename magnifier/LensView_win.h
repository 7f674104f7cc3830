// The lens view: the window shows, zoomed, part of a picture of the screen taken when the view was
// chosen (or the window last shown), and a drag moves the lens over it (left button) or resizes
// it (right button). The window is on the screen while it moves, so each step takes the screen
// anew under the lens's old and new places and keeps the picture of the window's own place from
// before. There is no timer: a press is where the lens meets a screen that changed its size
// meanwhile. The arithmetic is the core's (LensDrag).
#pragma once

#include <cstdint>
#include <functional>

#include "base/MouseButton.h"
#include "magnifier/MagnifierState.h"
#include "magnifier/MagnifierWindow.h"
#include "magnifier/Renderer_win.h"
#include "magnifier/SurfaceOps_win.h"

class LensView {
  public:
    // followScreen: runs the display change when the screen's size changed unannounced; true when
    // it did, and the event then ends.
    LensView(MagnifierState& state,
             Renderer& renderer,
             SurfaceOps& ops,
             MagnifierWindow& window,
             std::function<bool()> followScreen);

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
    MagnifierState& state_;
    Renderer& renderer_;
    SurfaceOps& ops_;
    MagnifierWindow& window_;
    std::function<bool()> followScreen_;
};
