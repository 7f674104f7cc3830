// The handlers of the popup menu's items and of the tray icon. Each hands its work to the
// commands (check marks, toggles, clipboard, About window, web address), the view modes or the
// renderer; the item table itself is commands/PopupMenu.
#include "app/Unit1.h"
#include "commands/MenuCommands.h"

PopupMenuHandlers TMainForm::MenuHandlers() {
    PopupMenuHandlers h;
    for (std::size_t i = 0; i < kZoomItems.size(); ++i)
        h.ZoomClicks[i] = [this, z = kZoomItems[i].Zoom](TObject*) { SetZoomLevel(z); };
    h.ColorEffect = [this](std::int32_t c) { SetColorEffect(c); };
    for (std::size_t i = 0; i < kCaptureSpeedItems.size(); ++i)
        h.CaptureSpeedClicks[i] = [this, index = static_cast<int>(i)](TObject*) { SetCaptureSpeed(index); };
    h.VerticalMirror1Click = [this](TObject* s) { VerticalMirror1Click(s); };
    h.HorizontalMirror1Click = [this](TObject* s) { HorizontalMirror1Click(s); };
    h.Smooth1Click = [this](TObject* s) { Smooth1Click(s); };
    h.Showcursor1Click = [this](TObject* s) { Showcursor1Click(s); };
    h.InsideFreezed1Click = [this](TObject* s) { InsideFreezed1Click(s); };
    h.Outside1Click = [this](TObject* s) { Outside1Click(s); };
    h.CopyToClipboard1Click = [this](TObject* s) { CopyToClipboard1Click(s); };
    h.FixWindowsize1Click = [this](TObject* s) { FixWindowsize1Click(s); };
    h.Stayontop1Click = [this](TObject* s) { Stayontop1Click(s); };
    h.Hide1Click = [this](TObject* s) { Hide1Click(s); };
    h.About1Click = [this](TObject* s) { About1Click(s); };
    h.WWW1Click = [this](TObject* s) { WWW1Click(s); };
    h.Exit1Click = [this](TObject* s) { Exit1Click(s); };
    return h;
}

void TMainForm::TrayIcon1MouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button == mbRight) {
        // The window must be in the foreground, or the menu does not close when the user clicks
        // away from it; WM_NULL afterwards lets the menu's loop finish cleanly.
        SetForegroundWindow(Handle());
        PopupMenu1->Popup(X, Y);
        PostMessageW(Handle(), WM_NULL, 0, 0);
    }
    if (Button == mbLeft)
        ToggleVisible();
}

void TMainForm::SetColorEffect(std::int32_t c) {
    ApplyColorEffect(State, *Menu.ColorEffects1, renderer_, c);
}

void TMainForm::Smooth1Click(TObject*) {
    ToggleSmooth(State, *Menu.Smooth1, renderer_);
}

void TMainForm::CopyToClipboard1Click(TObject*) {
    CopyPictureToClipboard(renderer_);
}

void TMainForm::VerticalMirror1Click(TObject*) {
    ToggleMirror(State.MirrorX, *Menu.VerticalMirror1, renderer_);
}

void TMainForm::HorizontalMirror1Click(TObject*) {
    ToggleMirror(State.MirrorY, *Menu.HorizontalMirror1, renderer_);
}

void TMainForm::Showcursor1Click(TObject*) {
    ToggleShowCursor(State, *Menu.Showcursor1);
}

void TMainForm::SetCaptureSpeed(int index) {
    ApplyCaptureSpeed(State, *Menu.Capturespeed1, index);
    // A running timer takes the new period at once; a stopped one at its next start.
    Timer1->SetInterval(static_cast<unsigned>(State.CaptureInterval));
}

void TMainForm::Stayontop1Click(TObject*) {
    ToggleStayOnTop(*this, *Menu.Stayontop1);
}

void TMainForm::Hide1Click(TObject*) {
    ToggleVisible();
}

void TMainForm::InsideFreezed1Click(TObject*) {
    SetViewMode(vmFreezed);
}

void TMainForm::Outside1Click(TObject*) {
    SetViewMode(vmOutside);
}

void TMainForm::About1Click(TObject*) {
    ShowAboutWindow(*shell_);
}

void TMainForm::WWW1Click(TObject*) {
    shell_->Open(Handle(), WebAddress());
}

void TMainForm::Exit1Click(TObject*) {
    Close();
}
