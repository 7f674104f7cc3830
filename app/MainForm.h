// The main window: the magnifier itself. A borderless, topmost, layered window whose picture is
// composed off screen and handed over only by layered-window updates. The window holds its
// components (popup menu, tray icon, frame timer) and the magnifier, and routes: each handler
// passes its event to the magnifier (magnifier/Magnifier_win.h) or to a command of commands/, and
// the menu's marks and captions are then made to show the state, all in one place. MainForm.cpp
// holds the definition and lifecycle, MainFormHandlers.cpp the handlers, MainFormWindow.cpp the
// window as the magnifier sees it (which calls nothing of the magnifier back).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "classlib/Form.h"
#include "classlib/Menus.h"
#include "classlib/Timer.h"
#include "classlib/TrayIcon.h"
#include "commands/PopupMenu_win.h"
#include "commands/ShellOpen_win.h"
#include "magnifier/MagnifierWindow.h"
#include "magnifier/Magnifier_win.h"
#include "magnifier/SurfaceOps_win.h"

class TMainForm : public TForm {
  public:
    // Over the real screen and shell.
    TMainForm();
    // Over the given operations (tests and the benchmark put their own in), with the tray icon
    // over the given notification area.
    TMainForm(std::unique_ptr<SurfaceOps> surfaceOps,
              std::unique_ptr<ShellOpener> shell,
              NotifyIconRequest notifyIcon = ShellNotifyIcon);
    ~TMainForm() override;

    // Components, and the menu items that code addresses by name.
    std::unique_ptr<TPopupMenu> PopupMenu1;
    std::unique_ptr<TTrayIcon> TrayIcon1;
    std::unique_ptr<TTimer> Timer1;
    PopupMenuItems Menu;

    // The window's working state, the magnifier's: read here, changed only through its events.
    const MagnifierState& State() const { return magnifier_.State(); }

  private:
    // The window as the magnifier sees it.
    class WindowForMagnifier : public MagnifierWindow {
      public:
        explicit WindowForMagnifier(TMainForm& form) : form_(form) {}
        bool Shown() override;
        void ViewChosen(TViewModes view) override;
        void HideWindow() override;
        void ShowWindow() override;
        void RunFrameTimer(bool running) override;
        void SetFramePeriod(int milliseconds) override;
        void FrameNow() override;
        bool CanBeShownAgain() override;
        std::optional<Rect> PlaceOnScreen() override;

      private:
        TMainForm& form_;
    };

    // Lifecycle.
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void WMEraseBkgnd(TMessage& Message);
    void WMDisplayChange(TMessage& Message);
    void StartMagnifying();
    void FinishMagnifying();

    // The view, the zoom, the colour effect.
    void SetViewMode(TViewModes m);
    void SetZoomLevel(std::int32_t z);
    void SetColorEffect(std::int32_t c);

    // The frame timer and the mouse: the live view's pair, the lens view's pair (SetViewMode binds
    // the pair of the view), and the handlers of both views.
    void Timer1Timer(TObject* Sender);
    void FormMouseDown_(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormMouseMove_(TObject* Sender, TShiftState Shift, int X, int Y);
    void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormMouseLeave(TObject* Sender);
    void FormDblClick(TObject* Sender);
    void FormMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    void FormMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);

    // The popup menu's items and the tray icon.
    PopupMenuHandlers MenuHandlers();
    void N1x1Click(TObject* Sender);
    void N2x1Click(TObject* Sender);
    void N3x1Click(TObject* Sender);
    void N4x1Click(TObject* Sender);
    void N5x1Click(TObject* Sender);
    void N6x1Click(TObject* Sender);
    void N7x1Click(TObject* Sender);
    void N8x1Click(TObject* Sender);
    void N9x1Click(TObject* Sender);
    void N10x1Click(TObject* Sender);
    void N11x1Click(TObject* Sender);
    void N12x1Click(TObject* Sender);
    void N101Click(TObject* Sender);
    void N201Click(TObject* Sender);
    void N301Click(TObject* Sender);
    void N401Click(TObject* Sender);
    void N501Click(TObject* Sender);
    void N601Click(TObject* Sender);
    void VerticalMirror1Click(TObject* Sender);
    void HorizontalMirror1Click(TObject* Sender);
    void Smooth1Click(TObject* Sender);
    void Showcursor1Click(TObject* Sender);
    void InsideFreezed1Click(TObject* Sender);
    void Outside1Click(TObject* Sender);
    void CopyToClipboard1Click(TObject* Sender);
    void FixWindowsize1Click(TObject* Sender);
    void Stayontop1Click(TObject* Sender);
    void Hide1Click(TObject* Sender);
    void About1Click(TObject* Sender);
    void WWW1Click(TObject* Sender);
    void Exit1Click(TObject* Sender);
    void TrayIcon1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // Runs a change of the magnifier, then makes every mark and caption of the menu show the state,
    // also when the change fails.
    void Run(const std::function<void()>& change);
    void ShowStateInMenu();
    // Shows or hides the window (tray left press, Hide1). The window is hidden only while the
    // tray icon is there to show it again.
    void ToggleVisible();

    std::unique_ptr<SurfaceOps> ops_;
    std::unique_ptr<ShellOpener> shell_;
    WindowForMagnifier window_{*this};
    // Each view's pair of mouse handlers, bound to OnMouseDown and OnMouseMove when the view is
    // chosen.
    TMouseEvent liveMouseDown_, lensMouseDown_;
    TMouseMoveEvent liveMouseMove_, lensMouseMove_;
    // The Hide item's caption follows the last show or hide ("Hide" until the first of them).
    bool shownLast_ = true;
    Magnifier magnifier_;
};

extern TMainForm* MainForm;
