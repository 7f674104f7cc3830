// The main window: the magnifier itself. A borderless, topmost, layered window whose picture is
// composed off screen by its renderer and handed over only by layered-window updates. The window
// turns events into calls: the drag rules of magnifier/ work out the state, the renderer draws,
// commands/ does the menu's work. Its members live in this folder by what they do:
// MainForm.cpp (definition, creation, show, hide, destruction), ViewHandlers.cpp (the frame timer
// and the mouse in both views), ViewModes.cpp (views, zoom, window size, display change) and
// MenuHandlers.cpp (the popup menu's items and the tray icon).
#pragma once

#include <windows.h>

#include <memory>

#include "classlib/Form.h"
#include "classlib/Menus.h"
#include "classlib/Timer.h"
#include "classlib/TrayIcon.h"
#include "commands/PopupMenu.h"
#include "commands/ShellOpen_win.h"
#include "magnifier/MagnifierState.h"
#include "magnifier/Renderer.h"
#include "magnifier/SurfaceOps.h"
#include "magnifier/ZoomAndSize.h"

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

    MagnifierState State;
    // The surfaces, the border pen and every picture of the window.
    Renderer& Rendering() { return renderer_; }

    // Live view.
    void Timer1Timer(TObject* Sender);
    void Magnify(std::int32_t x, std::int32_t y);
    void FormMouseDown_(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormMouseMove_(TObject* Sender, TShiftState Shift, int X, int Y);

    // Lens view, and the release/leave/double-click handlers of both views.
    void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormMouseLeave(TObject* Sender);
    void FormDblClick(TObject* Sender);

    // View modes, zoom and window size.
    void SetViewMode(TViewModes m);
    void SetZoomLevel(std::int32_t z);
    void SetZoomLevel_(std::int32_t z);
    void FixWindowsize1Click(TObject* Sender);

    // Rendering commands, the menu and the tray icon.
    void SetColorEffect(std::int32_t c);
    void Smooth1Click(TObject* Sender);
    void CopyToClipboard1Click(TObject* Sender);
    void VerticalMirror1Click(TObject* Sender);
    void About1Click(TObject* Sender);
    void TrayIcon1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  private:
    // Lifecycle.
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void WMEraseBkgnd(TMessage& Message);
    void StartMagnifying();
    void FinishMagnifying();

    void FormMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    void FormMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    void WheelZoom(WheelDirection direction);
    void WMDisplayChange(TMessage& Message);
    // After a display change, with the window hidden: surfaces at the new size, the window kept on
    // the screen, the view applied again, the picture rendered.
    void RebuildForScreen();
    // Runs the display change when the screen no longer has the surfaces' size though no
    // WM_DISPLAYCHANGE came; true when it did (the window is then hidden).
    bool FollowUnannouncedDisplayChange();
    // The picture after a zoom or a new window size: a live frame in the live view, the source
    // centred on the window in the lens view.
    void RenderNewZoomOrSize();

    PopupMenuHandlers MenuHandlers();
    void HorizontalMirror1Click(TObject* Sender);
    void Showcursor1Click(TObject* Sender);
    void SetCaptureSpeed(int index);
    void Stayontop1Click(TObject* Sender);
    void Hide1Click(TObject* Sender);
    void InsideFreezed1Click(TObject* Sender);
    void Outside1Click(TObject* Sender);
    void WWW1Click(TObject* Sender);
    void Exit1Click(TObject* Sender);
    // Shows or hides the window (tray left press, Hide1). The window is hidden only while the
    // tray icon is there to show it again.
    void ToggleVisible();

    ScreenSize CurrentScreenSize() { return ops_->CurrentScreenSize(); }

    std::unique_ptr<SurfaceOps> ops_;
    std::unique_ptr<ShellOpener> shell_;
    Renderer renderer_;
};

extern TMainForm* MainForm;
