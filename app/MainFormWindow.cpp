// The main window as the magnifier sees it: shown or not, hidden and shown through the form (which
// runs its show and hide handlers), the view's mouse handlers bound, the frame timer, and the tray
// icon that can show a hidden window again. It only reaches the form's components.
#include "app/MainForm.h"

bool TMainForm::WindowForMagnifier::Shown() {
    return form_.Visible();
}

void TMainForm::WindowForMagnifier::ViewChosen(TViewModes view) {
    form_.OnMouseDown = view == vmFreezed ? form_.lensMouseDown_ : form_.liveMouseDown_;
    form_.OnMouseMove = view == vmFreezed ? form_.lensMouseMove_ : form_.liveMouseMove_;
}

void TMainForm::WindowForMagnifier::HideWindow() {
    form_.Hide();
}

void TMainForm::WindowForMagnifier::ShowWindow() {
    form_.Show();
}

void TMainForm::WindowForMagnifier::RunFrameTimer(bool running) {
    form_.Timer1->SetEnabled(running);
}

void TMainForm::WindowForMagnifier::SetFramePeriod(int milliseconds) {
    form_.Timer1->SetInterval(static_cast<unsigned>(milliseconds));
}

void TMainForm::WindowForMagnifier::FrameNow() {
    // Whatever the timer calls, as a tick would.
    if (form_.Timer1->OnTimer)
        form_.Timer1->OnTimer(&form_);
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
