// The main window's handlers, one line of routing each: the views, zoom and window size, the
// frame timer and the mouse to the magnifier; the popup menu's items and the tray icon to the
// magnifier or to commands/. After every change the menu shows the state again.
#include "app/MainForm.h"

#include "commands/KeyTable.h"
#include "commands/MenuCommands_win.h"
#include "commands/MenuModel.h"

#include <cstddef>
#include <functional>
#include <iterator>

void TMainForm::RunAndShowState(const std::function<void()>& change) {
    try {
        change();
    } catch (...) {
        ShowStateInMenu();
        throw;
    }
    ShowStateInMenu();
}

void TMainForm::ShowStateInMenu() {
    ShowMenuLook(*PopupMenu1, MenuLookFor(magnifier_.State(), shownLast_, FormStyle() == fsStayOnTop));
}

void TMainForm::ShowStateInHint() {
    TrayIcon1->SetHint(TrayHint(shownLast_, magnifier_.FollowingTextCursor(), keysInForce_));
}

void TMainForm::SetViewMode(TViewModes m) {
    RunAndShowState([&] { magnifier_.SelectView(m); });
}

void TMainForm::SetZoomLevel(std::int32_t z) {
    RunAndShowState([&] { magnifier_.Zoom(z); });
}

void TMainForm::SetColorEffect(std::int32_t c) {
    RunAndShowState([&] { magnifier_.SetColorEffect(static_cast<std::uint32_t>(c)); });
}

void TMainForm::Timer1Timer(TObject*) {
    magnifier_.Tick();
}

void TMainForm::FormMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (magnifier_.Press(Button, X, Y))
        SetCursor(crSizeAll);
}

void TMainForm::FormMouseMove(TObject*, TShiftState Shift, int X, int Y) {
    // A drag that lost its release ends here, and the cursor shows that it did.
    if (!magnifier_.Move(X, Y, HeldButtons{Shift.Left, Shift.Right}))
        SetCursor(crHandPoint);
}

void TMainForm::FormMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    SetCursor(crHandPoint);
    if (const std::optional<POINT> menuAt = magnifier_.Release(Button, X, Y))
        PopupMenu1->Popup(menuAt->x, menuAt->y);
}

void TMainForm::FormMouseLeave(TObject*) {
    magnifier_.Leave();
}

void TMainForm::FormDblClick(TObject*) {
    magnifier_.DoubleClick();
}

void TMainForm::FormMouseWheelDown(TObject*, TShiftState, TPoint, bool&) {
    SetZoomLevel_(WheelDirection::Down);
}

void TMainForm::FormMouseWheelUp(TObject*, TShiftState, TPoint, bool&) {
    SetZoomLevel_(WheelDirection::Up);
}

void TMainForm::SetZoomLevel_(WheelDirection direction) {
    RunAndShowState([&] { magnifier_.Wheel(direction); });
}

void TMainForm::FixWindowsize1Click(TObject*) {
    RunAndShowState([&] { magnifier_.FixWindowSize(); });
}

void TMainForm::Execute(Command command) {
    using Click = void (TMainForm::*)(TObject*);
    // In the order of Command.
    static constexpr Click kClicks[] = {
        &TMainForm::N1x1Click,
        &TMainForm::N2x1Click,
        &TMainForm::N3x1Click,
        &TMainForm::N4x1Click,
        &TMainForm::N5x1Click,
        &TMainForm::N6x1Click,
        &TMainForm::N7x1Click,
        &TMainForm::N8x1Click,
        &TMainForm::N9x1Click,
        &TMainForm::N10x1Click,
        &TMainForm::N11x1Click,
        &TMainForm::N12x1Click,
        &TMainForm::None1Click,
        &TMainForm::Invert1Click,
        &TMainForm::Red1Click,
        &TMainForm::Green1Click,
        &TMainForm::Blue1Click,
        &TMainForm::Cyan1Click,
        &TMainForm::Violet1Click,
        &TMainForm::Yellow1Click,
        &TMainForm::VerticalMirror1Click,
        &TMainForm::HorizontalMirror1Click,
        &TMainForm::Smooth1Click,
        &TMainForm::Showcursor1Click,
        &TMainForm::N101Click,
        &TMainForm::N201Click,
        &TMainForm::N301Click,
        &TMainForm::N401Click,
        &TMainForm::N501Click,
        &TMainForm::N601Click,
        &TMainForm::InsideFreezed1Click,
        &TMainForm::Outside1Click,
        &TMainForm::CopyToClipboard1Click,
        &TMainForm::FixWindowsize1Click,
        &TMainForm::Stayontop1Click,
        &TMainForm::Hide1Click,
        &TMainForm::About1Click,
        &TMainForm::WWW1Click,
        &TMainForm::Exit1Click,
        &TMainForm::FollowTextCursorKey,
    };
    static_assert(std::size(kClicks) == kCommandCount);
    // A key must not do what the menu would not let the user choose now.
    if (!CommandEnabled(command, MenuLookFor(magnifier_.State(), shownLast_, FormStyle() == fsStayOnTop)))
        return;
    (this->*kClicks[static_cast<std::size_t>(command)])(this);
}

void TMainForm::N1x1Click(TObject*) {
    SetZoomLevel(1);
}
void TMainForm::N2x1Click(TObject*) {
    SetZoomLevel(2);
}
void TMainForm::N3x1Click(TObject*) {
    SetZoomLevel(3);
}
void TMainForm::N4x1Click(TObject*) {
    SetZoomLevel(4);
}
void TMainForm::N5x1Click(TObject*) {
    SetZoomLevel(5);
}
void TMainForm::N6x1Click(TObject*) {
    SetZoomLevel(6);
}
void TMainForm::N7x1Click(TObject*) {
    SetZoomLevel(7);
}
void TMainForm::N8x1Click(TObject*) {
    SetZoomLevel(8);
}
void TMainForm::N9x1Click(TObject*) {
    SetZoomLevel(9);
}
void TMainForm::N10x1Click(TObject*) {
    SetZoomLevel(10);
}
void TMainForm::N11x1Click(TObject*) {
    SetZoomLevel(11);
}
void TMainForm::N12x1Click(TObject*) {
    SetZoomLevel(12);
}

void TMainForm::None1Click(TObject*) {
    SetColorEffect(static_cast<std::int32_t>(kColorItems[0].Color));
}
void TMainForm::Invert1Click(TObject*) {
    SetColorEffect(static_cast<std::int32_t>(kColorItems[1].Color));
}
void TMainForm::Red1Click(TObject*) {
    SetColorEffect(static_cast<std::int32_t>(kColorItems[2].Color));
}
void TMainForm::Green1Click(TObject*) {
    SetColorEffect(static_cast<std::int32_t>(kColorItems[3].Color));
}
void TMainForm::Blue1Click(TObject*) {
    SetColorEffect(static_cast<std::int32_t>(kColorItems[4].Color));
}
void TMainForm::Cyan1Click(TObject*) {
    SetColorEffect(static_cast<std::int32_t>(kColorItems[5].Color));
}
void TMainForm::Violet1Click(TObject*) {
    SetColorEffect(static_cast<std::int32_t>(kColorItems[6].Color));
}
void TMainForm::Yellow1Click(TObject*) {
    SetColorEffect(static_cast<std::int32_t>(kColorItems[7].Color));
}

void TMainForm::N101Click(TObject*) {
    RunAndShowState([&] { magnifier_.SetCapturePeriod(kCaptureSpeedItems[0].Period); });
}
void TMainForm::N201Click(TObject*) {
    RunAndShowState([&] { magnifier_.SetCapturePeriod(kCaptureSpeedItems[1].Period); });
}
void TMainForm::N301Click(TObject*) {
    RunAndShowState([&] { magnifier_.SetCapturePeriod(kCaptureSpeedItems[2].Period); });
}
void TMainForm::N401Click(TObject*) {
    RunAndShowState([&] { magnifier_.SetCapturePeriod(kCaptureSpeedItems[3].Period); });
}
void TMainForm::N501Click(TObject*) {
    RunAndShowState([&] { magnifier_.SetCapturePeriod(kCaptureSpeedItems[4].Period); });
}
void TMainForm::N601Click(TObject*) {
    RunAndShowState([&] { magnifier_.SetCapturePeriod(kCaptureSpeedItems[5].Period); });
}

void TMainForm::VerticalMirror1Click(TObject*) {
    RunAndShowState([&] { magnifier_.ToggleMirrorX(); });
}

void TMainForm::HorizontalMirror1Click(TObject*) {
    RunAndShowState([&] { magnifier_.ToggleMirrorY(); });
}

void TMainForm::Smooth1Click(TObject*) {
    RunAndShowState([&] { magnifier_.ToggleSmooth(); });
}

void TMainForm::Showcursor1Click(TObject*) {
    RunAndShowState([&] { magnifier_.ToggleShowCursor(); });
}

void TMainForm::InsideFreezed1Click(TObject*) {
    SetViewMode(vmFreezed);
}

void TMainForm::Outside1Click(TObject*) {
    SetViewMode(vmOutside);
}

void TMainForm::CopyToClipboard1Click(TObject*) {
    // The copy is freed on every path, also when the clipboard refuses it.
    CopyPictureToClipboard(magnifier_.CopyOfPicture().get());
}

void TMainForm::Stayontop1Click(TObject*) {
    RunAndShowState([&] { ToggleStayOnTop(*this); });
}

void TMainForm::Hide1Click(TObject*) {
    ToggleVisible();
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

// Following the text cursor has no menu item (the menu's table is fixed): its state shows in the
// tray icon's tooltip.
void TMainForm::FollowTextCursorKey(TObject*) {
    magnifier_.ToggleFollowTextCursor();
    ShowStateInHint();
}

void TMainForm::TrayIcon1MouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
    if (Button == mbLeft)
        ToggleVisible();
}

// NOTE: the menu opens on the right button's release. Opened on the press it would track the button
// still held, and a slip of a few pixels before the release would choose the item under the pointer
// (above a taskbar at the bottom: "Exit"). Windows opens shortcut menus on the release
// (DefWindowProc makes WM_CONTEXTMENU of WM_RBUTTONUP, "WM_CONTEXTMENU message"), and an icon that
// sets no NOTIFYICON_VERSION gets WM_RBUTTONDOWN and WM_RBUTTONUP also when the user picks its menu
// with the keyboard ("Shell_NotifyIconW function", Remarks), so the release serves both.
void TMainForm::TrayIcon1MouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    // The menu puts its owner in the foreground itself, so that it closes on a click elsewhere.
    if (Button == mbRight)
        PopupMenu1->Popup(X, Y);
}

void TMainForm::ToggleVisible() {
    if (!Visible())
        Show();
    else if (TrayIcon1->EnsureAdded())
        Hide();
    // Without an icon in the tray nothing could show the window again: it stays on the screen.
}
