#include "magnifier/LensView_win.h"

#include "magnifier/LensDrag.h"

void LensView::Select() {
    parts_.Window.RunFrameTimer(false);
    SelectLensView(parts_.State);
    if (parts_.Window.Shown()) {
        parts_.Window.HideWindow();
        parts_.Window.ShowWindow();
    } else {
        parts_.Render.Capture();
        parts_.Render.Flip();
    }
}

void LensView::Shown(const FrameInput& input) {
    // Shown where something else (a desktop's window manager) put it, the lens magnifies what lies
    // under its real place, as after a drag there.
    if (input.Place && FollowPlace(parts_.State, *input.Place))
        CentreLensOnWindow(parts_.State);
    parts_.Render.Flip_();
}

void LensView::Zoom(std::int32_t zoom) {
    LensZoom(parts_.State, zoom);
}

void LensView::Dpi(std::int32_t dpi, Rect suggested, const Desktop& desktop) {
    LensDpi(parts_.State, dpi, suggested, desktop);
}

void LensView::ShowNewZoomOrSize(const FrameInput&) {
    parts_.Render.Flip();
}

bool LensView::Press(TMouseButton button, std::int32_t x, std::int32_t y) {
    LensPress(parts_.State, button, x, y);
    return true;
}

bool LensView::Move(std::int32_t x, std::int32_t y, const Desktop& desktop) {
    const std::optional<LensStep> step = LensMouseMove(parts_.State, x, y, desktop);
    if (!step)
        return false;
    // The window is given Output even when a step before fails: it has moved already.
    try {
        parts_.Render.RefreshSnapshot(step->Union, step->Previous, step->Current);
        parts_.Render.RenderOutput(parts_.State.SourceLeft, parts_.State.SourceTop, parts_.State.SourceWidth,
                                     parts_.State.SourceHeight);
    } catch (...) {
        parts_.Render.PresentOutput(step->Move);
        throw;
    }
    parts_.Render.PresentOutput(step->Move);
    if (!step->Move)
        parts_.State.Dragged = true;
    return false;
}

void LensView::DoubleClick() {
    parts_.Window.HideWindow();
    parts_.Window.ShowWindow();
}
