// The main window as the magnifier sees it: shown or not, hidden and shown through the form (which
// runs its show and hide handlers), the frame timer with the timer resolution it needs, and the
// tray icon that can show a hidden window again. It only reaches the form's components.
#include "app/MainForm.h"

#include "classlib/Composition.h"

bool TMainForm::WindowForMagnifier::Shown() {
    return form_.Visible();
}

void TMainForm::WindowForMagnifier::HideWindow() {
    // The magnifier hides the window to capture the screen without it (the lens view's fresh
    // picture, a display change): the capture must not find the window's last picture still
    // composed on the desktop.
    const bool wasShown = form_.Visible();
    form_.Hide();
    if (wasShown)
        classlib::WaitForComposedDesktop();
}

void TMainForm::WindowForMagnifier::ShowWindow() {
    form_.Show();
}

void TMainForm::WindowForMagnifier::RunFrameTimer(bool running) {
    // The ticks come at the chosen period only with the finer resolution (TimerResolution.h); it is
    // given back whenever the timer stops: the window hidden, the lens view, the window's end.
    form_.Timer1->SetEnabled(running);
    if (!running)
        finerTicks_.reset();
    else if (!finerTicks_)
        finerTicks_.emplace();
}

void TMainForm::WindowForMagnifier::SetFramePeriod(int milliseconds) {
    form_.Timer1->SetInterval(static_cast<unsigned>(milliseconds));
}

bool TMainForm::WindowForMagnifier::CanBeShownAgain() {
    return form_.TrayIcon1->EnsureAdded();
}

std::optional<Rect> TMainForm::WindowForMagnifier::PlaceOnScreen() {
    RECT place{};
    if (!form_.HandleAllocated() || !GetWindowRect(form_.Handle(), &place))
        return std::nullopt;
    return Rect{place.left, place.top, place.right - place.left, place.bottom - place.top};
}
