// The lens view: the window shows, zoomed, part of a picture of the screen taken when the view was
// chosen (or the window last shown), and a drag moves the lens over it (left button) or resizes
// it (right button). The window is on the screen while it moves, so each step takes the screen
// anew under the lens's old and new places and keeps the picture of the window's own place from
// before. There is no timer: a press is where the lens meets a desktop that changed meanwhile
// (the magnifier follows it before the press comes here). The arithmetic is the core's (LensDrag).
#pragma once

#include <cstdint>
#include <utility>

#include "base/MouseButton.h"
#include "magnifier/ViewParts_win.h"
#include "magnifier/View_win.h"

class LensView : public View {
  public:
    explicit LensView(ViewParts parts) : parts_(std::move(parts)) {}

    // Chooses the view: no frame timer, the source centred on the window, and a fresh picture of
    // the screen without the window (a shown window is hidden and shown again for it).
    void Select() override;
    // The window has just been shown (the desktop captured): the lens drawn where the window is.
    void Shown(const FrameInput& input) override;
    // The zoom, with a move drag going on from the re-centred source (LensZoom).
    void Zoom(std::int32_t zoom) override;
    // The DPI, with a move drag going on from the re-centred source (LensDpi).
    void Dpi(std::int32_t dpi, Rect suggested, const Desktop& desktop) override;
    // After a zoom or a new window size: the lens drawn again with the window's place.
    void ShowNewZoomOrSize(const FrameInput& input) override;
    // The lens has no frames to wait for: drawn again at once, as after any zoom.
    void ShowWheelZoom() override { parts_.Render.Flip(); }
    // The lens drawn at the window's new place.
    void ShowNewDpi(const FrameInput&) override { parts_.Render.Flip(); }

    // Always taken (true).
    bool Press(TMouseButton button, std::int32_t x, std::int32_t y) override;
    // False: each step of a drag is drawn at once.
    bool Move(std::int32_t x, std::int32_t y, const Desktop& desktop) override;
    void ShowMove(const FrameInput&) override {}
    // A fresh picture of the screen: the window hidden and shown again.
    void DoubleClick() override;

  private:
    ViewParts parts_;
};
