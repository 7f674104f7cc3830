#include "magnifier/Magnifier_win.h"

#include <utility>

#include "magnifier/DragFlags.h"

Magnifier::Magnifier(SurfaceOps& ops, MagnifierWindow& window)
    : ops_(ops), window_(window), renderer_(ops, state_), live_(Parts()), lens_(Parts()) {}

ViewParts Magnifier::Parts() {
    return {state_, renderer_, window_, follow_};
}

void Magnifier::Create(HWND window, std::int32_t dpi) {
    renderer_.CreateBorderPen();
    renderer_.SetPresentTarget(window);
    SetCreationDefaults(state_, ops_.CurrentDesktop(), dpi);
}

void Magnifier::Destroy() {
    renderer_.DeleteBorderPen();
    FinishMagnifying();
}

void Magnifier::StartMagnifying() {
    StartMagnifying(ops_.CurrentDesktop());
}

void Magnifier::StartMagnifying(const Desktop& desktop) {
    // Kept before the surfaces are made: a desktop on which they cannot be made is not tried again
    // at every frame, only at the next display change.
    desktop_ = desktop;
    renderer_.StartMagnifying(desktop);
}

void Magnifier::FinishMagnifying() {
    window_.RunFrameTimer(false);
    renderer_.FinishMagnifying();
}

void Magnifier::Shown() {
    // The window is not on the screen yet: a desktop that changed unannounced while the window was
    // hidden gets its surfaces before the capture, and the window is shown on it.
    Desktop desktop = ops_.CurrentDesktop();
    FollowUnannouncedDisplayChange(desktop);
    renderer_.Capture();
    view_->Shown(ReadFrame(ops_, window_, std::move(desktop)));
}

void Magnifier::Hidden() {
    window_.RunFrameTimer(false);
}

void Magnifier::SelectView(TViewModes view) {
    view_ = view == vmFreezed ? static_cast<View*>(&lens_) : &live_;
    view_->Select();
}

void Magnifier::Tick() {
    // A tick that comes while a frame runs (a menu's or a message box's loop dispatches timer
    // messages) makes none.
    if (state_.Busy)
        return;
    Desktop desktop = ops_.CurrentDesktop();
    if (FollowUnannouncedDisplayChange(desktop))
        return;
    live_.Tick(ReadFrame(ops_, window_, std::move(desktop)));
}

bool Magnifier::Press(TMouseButton button, std::int32_t x, std::int32_t y) {
    // A press on a window of a desktop that changed meanwhile begins no drag on it.
    if (FollowUnannouncedDisplayChange(ops_.CurrentDesktop()))
        return false;
    return view_->Press(button, x, y);
}

bool Magnifier::Move(std::int32_t x, std::int32_t y, HeldButtons held) {
    if (EndDragWithoutItsButton(state_, held))
        return false;
    Desktop desktop = ops_.CurrentDesktop();
    if (view_->Move(x, y, desktop))
        view_->ShowMove(ReadFrame(ops_, window_, std::move(desktop)));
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
    view_->ShowNewZoomOrSize(ReadFrame(ops_, window_, ops_.CurrentDesktop()));
}

void Magnifier::FixWindowSize() {
    // The size is cut at a monitor's edge: the window must be on the desktop of today.
    Desktop desktop = ops_.CurrentDesktop();
    FollowUnannouncedDisplayChange(desktop);
    ::FixWindowSize(state_, desktop);
    view_->ShowNewZoomOrSize(ReadFrame(ops_, window_, std::move(desktop)));
}

void Magnifier::DisplayChanged() {
    ops_.ScreenChanged();
    RebuildForScreen(ops_.CurrentDesktop());
}

void Magnifier::DpiChanged(std::int32_t dpi, Rect suggested) {
    const FrameInput input = ReadFrame(ops_, window_, ops_.CurrentDesktop());
    view_->Dpi(dpi, suggested, input.Desktop);
    // The border stays one physical pixel with 3-pixel dashes: it is part of the picture, where
    // each screen pixel is shown as zoom x zoom pixels, and marks the window's own area exactly.
    view_->ShowNewDpi(input);
}

void Magnifier::RebuildForScreen(const Desktop& desktop) {
    // A monitor plugged or unplugged, a laptop docked, a remote session back: the user did not
    // ask for the window to go, so a shown window is back as soon as its surfaces are.
    const bool wasShown = window_.Shown();
    window_.HideWindow();
    FinishMagnifying();
    KeepWindowOnScreen(state_, desktop);
    StartMagnifying(desktop);
    SelectView(state_.ViewMode);
    renderer_.Flip();
    // A hidden window stays hidden, unless nothing could show it again.
    if (wasShown || !window_.CanBeShownAgain())
        window_.ShowWindow();
}

// NOTE: under Wine a change of the X screen made outside the program (a desktop's display
// settings, xrandr, a head added) sends no WM_DISPLAYCHANGE, though GetSystemMetrics and the
// monitors report the new desktop at once. The desktop is read again at most every 250 ms anyway;
// when it is no longer the one the surfaces were made for (another size, another monitor, another
// primary), the change is followed as if the message had come. It runs on Windows too, where it
// costs one comparison of a desktop each event reads anyway: Windows announces every change, so
// the check finds the surfaces already made again, or at most follows a change a moment before
// its message arrives.
bool Magnifier::FollowUnannouncedDisplayChange(const Desktop& desktop) {
    // Without surfaces (they could not be made) only a real display change tries again.
    if (!renderer_.SurfaceSize() || desktop == desktop_)
        return false;
    RebuildForScreen(desktop);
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

void Magnifier::ToggleFollowTextCursor() {
    follow_.SetFollowing(!follow_.Following());
}

void Magnifier::SetCapturePeriod(std::int32_t milliseconds) {
    state_.CaptureInterval = milliseconds;
    // A running timer takes the new period at once; a stopped one at its next start.
    window_.SetFramePeriod(milliseconds);
}
