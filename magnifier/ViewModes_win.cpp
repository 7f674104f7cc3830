// Changing how the magnifier works rather than producing frames: the two views, the zoom (menu
// and wheel), "Fix Window size", and the rebuild after a change of display resolution.
#include "app/Unit1.h"
#include "magnifier/ZoomAndSize.h"

void TMainForm::SetViewMode(TViewModes m) {
    if (m == vmFreezed) {
        State.ViewMode = vmFreezed;
        Timer1->SetEnabled(false);
        SelectLensView(State);
        OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            FormMouseDown(s, b, sh, x, y);
        };
        OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { FormMouseMove(s, sh, x, y); };
        InsideFreezed1->SetChecked(true);
        Outside1->SetChecked(false);
        Capturespeed1->SetEnabled(false);
        Showcursor1->SetEnabled(false);
        if (Visible()) {
            Hide();
            Show();
        } else {
            Capture();
            Flip();
        }
        return;
    }
    State.ViewMode = vmOutside;
    OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { FormMouseDown_(s, b, sh, x, y); };
    OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { FormMouseMove_(s, sh, x, y); };
    InsideFreezed1->SetChecked(false);
    Outside1->SetChecked(true);
    Capturespeed1->SetEnabled(true);
    Showcursor1->SetEnabled(true);
    Timer1->SetInterval(static_cast<unsigned>(State.CaptureInterval));
    SelectLiveView(State);
    if (Visible())
        Timer1->SetEnabled(true);
}

namespace {

void MoveZoomMark(TMenuItem& zoomLevels, std::int32_t z) {
    for (int i = 0; i < kMaxZoom; ++i)
        zoomLevels.Items(i)->SetChecked(false);
    zoomLevels.Items(ZoomItemIndex(z))->SetChecked(true);
}

void WheelZoom(TMainForm& form, WheelDirection direction) {
    const std::optional<std::int32_t> z = WheelZoomTarget(form.State, direction);
    if (!z)
        return;
    if (form.State.ViewMode == vmOutside)
        form.SetZoomLevel_(*z);
    else
        form.SetZoomLevel(*z);
}
}  // namespace

void TMainForm::SetZoomLevel(std::int32_t z) {
    ApplyZoom(State, z);
    Flip();
    MoveZoomMark(*ZoomLevels1, z);
}

void TMainForm::SetZoomLevel_(std::int32_t z) {
    ApplyZoom(State, z);
    MoveZoomMark(*ZoomLevels1, z);
}

void TMainForm::FormMouseWheelDown(TObject*, TShiftState, TPoint, bool&) {
    WheelZoom(*this, WheelDirection::Down);
}

void TMainForm::FormMouseWheelUp(TObject*, TShiftState, TPoint, bool&) {
    WheelZoom(*this, WheelDirection::Up);
}

void TMainForm::FixWindowsize1Click(TObject*) {
    FixWindowSize(State, CurrentScreenSize());
    Flip();
}

void TMainForm::WMDisplayChange(TMessage& Message) {
    DefaultHandler(Message);
    Hide();
    FinishMagnifying();
    KeepWindowOnScreen(State, CurrentScreenSize());
    StartMagnifying();
    SetViewMode(State.ViewMode);
    Flip();
}
