// Changing how the magnifier works rather than producing frames: the two views, the zoom (menu
// and wheel), "Fix Window size", and the rebuild after a change of display resolution. The state
// changes are the rules of magnifier/ZoomAndSize; the renders the renderer's.
#include "app/Unit1.h"
#include "commands/MenuCommands.h"
#include "commands/MenuModel.h"
#include "magnifier/LensDrag.h"
#include "magnifier/LiveDrag.h"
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
        Menu.InsideFreezed1->SetChecked(true);
        Menu.Outside1->SetChecked(false);
        Menu.Capturespeed1->SetEnabled(false);
        Menu.Showcursor1->SetEnabled(false);
        if (Visible()) {
            Hide();
            Show();
        } else {
            renderer_.Capture();
            renderer_.Flip();
        }
        return;
    }
    State.ViewMode = vmOutside;
    OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { FormMouseDown_(s, b, sh, x, y); };
    OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { FormMouseMove_(s, sh, x, y); };
    Menu.InsideFreezed1->SetChecked(false);
    Menu.Outside1->SetChecked(true);
    Menu.Capturespeed1->SetEnabled(true);
    Menu.Showcursor1->SetEnabled(true);
    Timer1->SetInterval(static_cast<unsigned>(State.CaptureInterval));
    SelectLiveView(State);
    if (Visible())
        Timer1->SetEnabled(true);
}

void TMainForm::SetZoomLevel(std::int32_t z) {
    ApplyZoom(State, z);
    RenderNewZoomOrSize();
    MoveCheckMark(*Menu.ZoomLevels1, kMaxZoom, ZoomItemIndex(z));
}

void TMainForm::SetZoomLevel_(std::int32_t z) {
    ApplyZoom(State, z);
    MoveCheckMark(*Menu.ZoomLevels1, kMaxZoom, ZoomItemIndex(z));
}

void TMainForm::WheelZoom(WheelDirection direction) {
    const std::optional<std::int32_t> z = WheelZoomTarget(State, direction);
    if (!z)
        return;
    if (State.ViewMode == vmOutside)
        SetZoomLevel_(*z);
    else
        SetZoomLevel(*z);
}

void TMainForm::FormMouseWheelDown(TObject*, TShiftState, TPoint, bool&) {
    WheelZoom(WheelDirection::Down);
}

void TMainForm::FormMouseWheelUp(TObject*, TShiftState, TPoint, bool&) {
    WheelZoom(WheelDirection::Up);
}

void TMainForm::FixWindowsize1Click(TObject*) {
    // The size is cut at the screen's edge: the window must be on the screen of today.
    FollowUnannouncedDisplayChange();
    FixWindowSize(State, CurrentScreenSize());
    RenderNewZoomOrSize();
}

void TMainForm::RenderNewZoomOrSize() {
    // In the live view the source centred on the window is the window's own blanked area, so a
    // render of it would show black until the next tick: make a live frame at the cursor now.
    // The window keeps its place; the frame gives it the new size.
    POINT cursor{};
    if (State.ViewMode == vmOutside && !State.Busy && ops_->CursorPosition(cursor)) {
        Magnify(cursor.x, cursor.y);
        return;
    }
    renderer_.Flip();
}

void TMainForm::WMDisplayChange(TMessage& Message) {
    ops_->ScreenChanged();
    DefaultHandler(Message);
    Hide();
    RebuildForScreen();
}

void TMainForm::RebuildForScreen() {
    FinishMagnifying();
    KeepWindowOnScreen(State, CurrentScreenSize());
    StartMagnifying();
    SetViewMode(State.ViewMode);
    renderer_.Flip();
    // The window stays hidden only when its tray icon can show it again.
    if (!TrayIcon1->EnsureAdded())
        Show();
}

// NOTE: under Wine a change of the X screen's size made outside the program (a desktop's display
// settings, xrandr) sends no WM_DISPLAYCHANGE, though GetSystemMetrics reports the new size at
// once. The size is read again at most every 250 ms anyway; when it is no longer that of the
// surfaces, the change is followed as if the message had come.
bool TMainForm::FollowUnannouncedDisplayChange() {
    const TBitmap* snapshot = renderer_.Snapshot();
    // Without surfaces (they could not be made) only a real display change tries again.
    if (!snapshot)
        return false;
    const ScreenSize screen = CurrentScreenSize();
    if (screen.Width == snapshot->Width() && screen.Height == snapshot->Height())
        return false;
    Hide();
    RebuildForScreen();
    return true;
}
