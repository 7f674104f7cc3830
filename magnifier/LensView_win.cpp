#include "magnifier/LensView_win.h"

#include "magnifier/LensDrag.h"

LensView::LensView(MagnifierState& state,
                   Renderer& renderer,
                   SurfaceOps& ops,
                   MagnifierWindow& window,
                   std::function<bool()> followScreen)
    : state_(state), renderer_(renderer), ops_(ops), window_(window), followScreen_(std::move(followScreen)) {}

void LensView::Select() {
    state_.ViewMode = vmFreezed;
    window_.RunFrameTimer(false);
    SelectLensView(state_);
    if (window_.Shown()) {
        window_.HideWindow();
        window_.ShowWindow();
    } else {
        renderer_.Capture();
        renderer_.Flip();
    }
}

void LensView::Shown() {
    renderer_.Flip_();
}

void LensView::ShowNewZoomOrSize() {
    renderer_.Flip();
}

bool LensView::Press(TMouseButton button, std::int32_t x, std::int32_t y) {
    if (followScreen_())
        return false;
    LensPress(state_, button, x, y);
    return true;
}

void LensView::Move(std::int32_t x, std::int32_t y) {
    const std::optional<LensStep> step = LensMouseMove(state_, x, y, ops_.CurrentScreenSize());
    if (!step)
        return;
    // The window is given Output even when a step before fails: it has moved already.
    try {
        renderer_.RefreshSnapshot(step->Union, step->Previous, step->Current);
        renderer_.RenderOutput(state_.SourceLeft, state_.SourceTop, state_.SourceWidth, state_.SourceHeight);
    } catch (...) {
        renderer_.PresentOutput(step->Move);
        throw;
    }
    renderer_.PresentOutput(step->Move);
    if (!step->Move)
        state_.Dragged = true;
}

void LensView::DoubleClick() {
    window_.HideWindow();
    window_.ShowWindow();
}
