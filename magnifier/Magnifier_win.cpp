#include "magnifier/Magnifier_win.h"

#include "magnifier/DragFlags.h"

Magnifier::Magnifier(SurfaceOps& ops, MagnifierWindow& window)
    : ops_(ops), window_(window), renderer_(ops, state_), live_(Parts()), lens_(Parts()) {}

ViewParts Magnifier::Parts() {
    return {state_, renderer_, ops_, window_, [this] { return FollowUnannouncedDisplayChange(); }};
}

void Magnifier::Create(HWND window, std::int32_t dpi) {
    renderer_.CreateBorderPen();
    renderer_.SetPresentTarget(window);
    SetCreationDefaults(state_, ops_.CurrentScreenSize(), dpi);
}

void Magnifier::Destroy() {
    renderer_.DeleteBorderPen();
    FinishMagnifying();
}

void Magnifier::StartMagnifying() {
    renderer_.StartMagnifying();
}

void Magnifier::FinishMagnifying() {
    window_.RunFrameTimer(false);
    renderer_.FinishMagnifying();
}

void Magnifier::Shown() {
    // The window is not on the screen yet: a screen that changed its size unannounced while the
    // window was hidden gets its surfaces before the capture, and the window is shown on it.
    FollowUnannouncedDisplayChange();
    renderer_.Capture();
    view_->Shown();
}

void Magnifier::Hidden() {
    window_.RunFrameTimer(false);
}

void Magnifier::SelectView(TViewModes view) {
    view_ = view == vmFreezed ? static_cast<View*>(&lens_) : &live_;
    view_->Select();
}

void Magnifier::Tick() {
    live_.Tick();
}

bool Magnifier::Press(TMouseButton button, std::int32_t x, std::int32_t y) {
    return view_->Press(button, x, y);
}

bool Magnifier::Move(std::int32_t x, std::int32_t y, HeldButtons held) {
    if (EndDragWithoutItsButton(state_, held))
        return false;
    view_->Move(x, y);
    return true;
}

std::optional<POINT> Magnifier::Release(TMouseButton button, std::int32_t x, std::int32_t y) {
    // The drag ends before the menu opens: a command chosen in it never runs during a drag.
    if (!MouseRelease(state_, button))
        return std::nullopt;
    return POINT{state_.WindowLeft + x, state_.WindowTop + y};
}

void Magnifier::Leave() {
    MouseLeave(state_);
}

void Magnifier::DoubleClick() {
    view_->DoubleClick();
}

void Magnifier::Wheel(WheelDirection direction) {
    const std::optional<std::int32_t> z = WheelZoomTarget(state_, direction);
    if (!z)
        return;
    view_->Zoom(*z);
    view_->ShowWheelZoom();
}

void Magnifier::Zoom(std::int32_t zoom) {
    view_->Zoom(zoom);
    view_->ShowNewZoomOrSize();
}

void Magnifier::FixWindowSize() {
    // The size is cut at the screen's edge: the window must be on the screen of today.
    FollowUnannouncedDisplayChange();
    ::FixWindowSize(state_, ops_.CurrentScreenSize());
    view_->ShowNewZoomOrSize();
}

void Magnifier::DisplayChanged() {
    ops_.ScreenChanged();
    RebuildForScreen();
}

void Magnifier::DpiChanged(std::int32_t dpi, Rect suggested) {
    view_->Dpi(dpi, suggested);
    // The border stays one physical pixel with 3-pixel dashes: it is part of the picture, where
    // each screen pixel is shown as zoom x zoom pixels, and marks the window's own area exactly.
    renderer_.Flip();
    view_->ShowNewDpi();
}

void Magnifier::RebuildForScreen() {
    // A monitor plugged or unplugged, a laptop docked, a remote session back: the user did not
    // ask for the window to go, so a shown window is back as soon as its surfaces are.
    const bool wasShown = window_.Shown();
    window_.HideWindow();
    FinishMagnifying();
    KeepWindowOnScreen(state_, ops_.CurrentScreenSize());
    StartMagnifying();
    SelectView(state_.ViewMode);
    renderer_.Flip();
    // A hidden window stays hidden, unless nothing could show it again.
    if (wasShown || !window_.CanBeShownAgain())
        window_.ShowWindow();
}

// NOTE: under Wine a change of the X screen's size made outside the program (a desktop's display
// settings, xrandr) sends no WM_DISPLAYCHANGE, though GetSystemMetrics reports the new size at
// once. The size is read again at most every 250 ms anyway; when it is no longer that of the
// surfaces, the change is followed as if the message had come. It runs on Windows too, where it
// costs one comparison of a size each frame reads anyway: Windows announces every change, so the
// check finds the surfaces already made again, or at most follows a change a moment before its
// message arrives.
bool Magnifier::FollowUnannouncedDisplayChange() {
    // Without surfaces (they could not be made) only a real display change tries again.
    const std::optional<ScreenSize> surfaces = renderer_.SurfaceSize();
    if (!surfaces)
        return false;
    const ScreenSize screen = ops_.CurrentScreenSize();
    if (screen.Width == surfaces->Width && screen.Height == surfaces->Height)
        return false;
    RebuildForScreen();
    return true;
}

void Magnifier::SetColorEffect(std::uint32_t colour) {
    state_.ColorEffect = colour;
    renderer_.Flip_();
}

void Magnifier::ToggleSmooth() {
    state_.StretchMode = state_.StretchMode == kStretchSharp ? kStretchHalftone : kStretchSharp;
    renderer_.Flip();
}

void Magnifier::ToggleMirrorX() {
    state_.MirrorX = !state_.MirrorX;
    renderer_.Flip();
}

void Magnifier::ToggleMirrorY() {
    state_.MirrorY = !state_.MirrorY;
    renderer_.Flip();
}

void Magnifier::ToggleShowCursor() {
    state_.ShowCursor = !state_.ShowCursor;
}

void Magnifier::SetCapturePeriod(std::int32_t milliseconds) {
    state_.CaptureInterval = milliseconds;
    // A running timer takes the new period at once; a stopped one at its next start.
    window_.SetFramePeriod(milliseconds);
}
