// The main window: the magnifier itself. A borderless, topmost, layered window whose picture is
// composed off screen and handed over only by layered-window updates. The window holds its
// components (popup menu, tray icon, frame timer) and the magnifier, and routes: each handler
// passes its event to the magnifier (magnifier/Magnifier_win.h) or to a command of commands/, and
// the menu's marks and captions are then made to show the state, all in one place. MainForm.cpp
// holds the definition and lifecycle, MainFormHandlers.cpp the handlers, WindowForMagnifier.cpp the
// window as the magnifier sees it (which calls nothing of the magnifier back).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "classlib/Form.h"
#include "classlib/HotKey.h"
#include "classlib/Icon.h"
#include "classlib/Menus.h"
#include "classlib/Timer.h"
#include "classlib/TimerResolution.h"
#include "classlib/TrayIcon.h"
#include "commands/Commands.h"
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

  private:
    // Components. The popup menu is also the window's shortcut menu (PopupMenu). Timer1 ticks the
    // live view's frames.
    std::unique_ptr<TPopupMenu> PopupMenu1;
    std::unique_ptr<TTimer> Timer1;
    // The notification-area icon: shows and hides the window, opens the menu.
    std::unique_ptr<TTrayIcon> TrayIcon1;

    // The window as the magnifier sees it.
    class WindowForMagnifier : public MagnifierWindow {
      public:
        explicit WindowForMagnifier(TMainForm& form) : form_(form) {}
        bool Shown() override;
        void HideWindow() override;
        void ShowWindow() override;
        void RunFrameTimer(bool running) override;
        void SetFramePeriod(int milliseconds) override;
        bool CanBeShownAgain() override;
        std::optional<Rect> PlaceOnScreen() override;

      private:
        TMainForm& form_;
        // Held while the frame timer runs, which is only in the live view on a shown window.
        std::optional<TimerResolution> finerTicks_;
    };

    // Lifecycle.
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
    void FormDestroy(TObject* Sender);
    bool WMEraseBkgnd(HDC dc);
    void WMDisplayChange(int bitsPerPixel, int width, int height);
    void WMDpiChanged(int dpi, const RECT& suggested);
    // A system-wide key of the program (RegisterKeys), pressed while any program has the focus.
    void WMHotKey(int id);
    // Takes the keys of the key table that no other program holds.
    void RegisterKeys();
    // The tray icon at the small-icon size of the primary monitor's DPI, where the notification
    // area is.
    void SizeTrayIcon();
    void StartMagnifying();

    // The view, the zoom, the colour effect.
    void SetViewMode(TViewModes m);
    void SetZoomLevel(std::int32_t z);
    // The wheel's zoom, one step toward the user (in) or away (out), up to 12 and down to 1: the
    // lens is drawn again at once, the live view's next frame shows it.
    void SetZoomLevel_(WheelDirection direction);
    void SetColorEffect(std::int32_t c);

    // The frame timer's tick (Timer1Timer: the live view's next frame) and the mouse, each handed to
    // the magnifier. FormMouseDown and FormMouseMove take the press and move in both views; the
    // magnifier passes them on to the chosen one.
    void Timer1Timer(TObject* Sender);
    void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormMouseLeave(TObject* Sender);
    void FormDblClick(TObject* Sender);
    void FormMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    void FormMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);

    // Every command of the menu and the keys, by its identity (commands/Commands.h): the item's
    // handler, unless the menu disables the item in the state it shows now.
    void Execute(Command command);
    // The popup menu's items, the key that follows the text cursor, and the tray icon.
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
    void None1Click(TObject* Sender);
    void Invert1Click(TObject* Sender);
    void Red1Click(TObject* Sender);
    void Green1Click(TObject* Sender);
    void Blue1Click(TObject* Sender);
    void Cyan1Click(TObject* Sender);
    void Violet1Click(TObject* Sender);
    void Yellow1Click(TObject* Sender);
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
    void FollowTextCursorKey(TObject* Sender);
    void TrayIcon1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void TrayIcon1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // Runs a change of the magnifier, then makes every mark and caption of the menu show the state,
    // also when the change fails.
    void RunAndShowState(const std::function<void()>& change);
    void ShowStateInMenu();
    // The tray icon's tooltip for the window's visibility, with the keys in force and whether the
    // text cursor is followed.
    void ShowStateInHint();
    // Shows or hides the window (tray left press, Hide1). The window is hidden only while the
    // tray icon is there to show it again.
    void ToggleVisible();

    std::unique_ptr<SurfaceOps> ops_;
    std::unique_ptr<ShellOpener> shell_;
    WindowForMagnifier window_{*this};
    // The Hide item's caption follows the last show or hide ("Hide" until the first of them).
    bool shownLast_ = true;
    // The application icon at the tray's size, shown by TrayIcon1.
    TIcon trayImage_;
    // The keys held, each with the action of its WM_HOTKEY id.
    std::vector<HotKey> keys_;
    std::vector<KeyAction> keysInForce_;
    Magnifier magnifier_;
};

extern TMainForm* MainForm;
