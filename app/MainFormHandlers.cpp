// The main window's handlers, one line of routing each: the views, zoom and window size, the
// frame timer and the mouse to the magnifier; the popup menu's items and the tray icon to the
// magnifier or to commands/. After every change the menu shows the state again.
#include "app/MainForm.h"

#include "commands/MenuCommands_win.h"
#include "commands/MenuModel.h"

#include <functional>
#include <iterator>

void TMainForm::Run(const std::function<void()>& change) {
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

void TMainForm::SetViewMode(TViewModes m) {
    Run([&] { magnifier_.SelectView(m); });
}

void TMainForm::SetZoomLevel(std::int32_t z) {
    Run([&] { magnifier_.Zoom(z); });
}

void TMainForm::SetColorEffect(std::int32_t c) {
    Run([&] { magnifier_.SetColorEffect(static_cast<std::uint32_t>(c)); });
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
    Run([&] { magnifier_.Wheel(WheelDirection::Down); });
}

void TMainForm::FormMouseWheelUp(TObject*, TShiftState, TPoint, bool&) {
    Run([&] { magnifier_.Wheel(WheelDirection::Up); });
}

void TMainForm::FixWindowsize1Click(TObject*) {
    Run([&] { magnifier_.FixWindowSize(); });
}

PopupMenuHandlers TMainForm::MenuHandlers() {
    using Click = void (TMainForm::*)(TObject*);
    struct Command {
        int position;
        Click click;
    };
    static constexpr Command kCommands[] = {
        {MenuPosition("VerticalMirror1"), &TMainForm::VerticalMirror1Click},
        {MenuPosition("HorizontalMirror1"), &TMainForm::HorizontalMirror1Click},
        {MenuPosition("Smooth1"), &TMainForm::Smooth1Click},
        {MenuPosition("Showcursor1"), &TMainForm::Showcursor1Click},
        {MenuPosition("CopyToClipboard1"), &TMainForm::CopyToClipboard1Click},
        {MenuPosition("FixWindowsize1"), &TMainForm::FixWindowsize1Click},
        {MenuPosition("Stayontop1"), &TMainForm::Stayontop1Click},
        {MenuPosition("Hide1"), &TMainForm::Hide1Click},
        {MenuPosition("About1"), &TMainForm::About1Click},
        {MenuPosition("WWW1"), &TMainForm::WWW1Click},
        {MenuPosition("Exit1"), &TMainForm::Exit1Click},
    };
    static constexpr Click kZoomClicks[] = {&TMainForm::N1x1Click,  &TMainForm::N2x1Click,  &TMainForm::N3x1Click,
                                            &TMainForm::N4x1Click,  &TMainForm::N5x1Click,  &TMainForm::N6x1Click,
                                            &TMainForm::N7x1Click,  &TMainForm::N8x1Click,  &TMainForm::N9x1Click,
                                            &TMainForm::N10x1Click, &TMainForm::N11x1Click, &TMainForm::N12x1Click};
    static constexpr Click kSpeedClicks[] = {&TMainForm::N101Click, &TMainForm::N201Click, &TMainForm::N301Click,
                                             &TMainForm::N401Click, &TMainForm::N501Click, &TMainForm::N601Click};
    static constexpr Click kViewClicks[] = {&TMainForm::InsideFreezed1Click, &TMainForm::Outside1Click};
    static_assert(std::size(kZoomClicks) == kZoomItems.size() && std::size(kSpeedClicks) == kCaptureSpeedItems.size() &&
                  std::size(kViewClicks) == kViewItems.size());
    const auto bind = [this](Click click) -> TNotifyEvent { return [this, click](TObject* s) { (this->*click)(s); }; };

    PopupMenuHandlers h;
    for (const Command& command : kCommands)
        h.Commands[static_cast<std::size_t>(command.position)] = bind(command.click);
    for (std::size_t i = 0; i < h.ZoomClicks.size(); ++i)
        h.ZoomClicks[i] = bind(kZoomClicks[i]);
    for (std::size_t i = 0; i < h.CaptureSpeedClicks.size(); ++i)
        h.CaptureSpeedClicks[i] = bind(kSpeedClicks[i]);
    for (std::size_t i = 0; i < h.ViewClicks.size(); ++i)
        h.ViewClicks[i] = bind(kViewClicks[i]);
    h.ColorEffect = [this](std::int32_t c) { SetColorEffect(c); };
    return h;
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

void TMainForm::N101Click(TObject*) {
    Run([&] { magnifier_.SetCapturePeriod(kCaptureSpeedItems[0].Period); });
}
void TMainForm::N201Click(TObject*) {
    Run([&] { magnifier_.SetCapturePeriod(kCaptureSpeedItems[1].Period); });
}
void TMainForm::N301Click(TObject*) {
    Run([&] { magnifier_.SetCapturePeriod(kCaptureSpeedItems[2].Period); });
}
void TMainForm::N401Click(TObject*) {
    Run([&] { magnifier_.SetCapturePeriod(kCaptureSpeedItems[3].Period); });
}
void TMainForm::N501Click(TObject*) {
    Run([&] { magnifier_.SetCapturePeriod(kCaptureSpeedItems[4].Period); });
}
void TMainForm::N601Click(TObject*) {
    Run([&] { magnifier_.SetCapturePeriod(kCaptureSpeedItems[5].Period); });
}

void TMainForm::VerticalMirror1Click(TObject*) {
    Run([&] { magnifier_.ToggleMirrorX(); });
}

void TMainForm::HorizontalMirror1Click(TObject*) {
    Run([&] { magnifier_.ToggleMirrorY(); });
}

void TMainForm::Smooth1Click(TObject*) {
    Run([&] { magnifier_.ToggleSmooth(); });
}

void TMainForm::Showcursor1Click(TObject*) {
    Run([&] { magnifier_.ToggleShowCursor(); });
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
    Run([&] { ToggleStayOnTop(*this); });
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
