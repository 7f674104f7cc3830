// The main window: the magnifier itself. A borderless, topmost, layered window whose picture is
// composed off screen and handed over only by layered-window updates. Its handlers are spread
// over files named for what they do: this folder (creation, show, hide, destruction),
// magnifier/Rendering_win.cpp, LiveView_win.cpp, LensView_win.cpp, ViewModes_win.cpp and
// commands/PopupMenu_win.cpp.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "classlib/Application.h"
#include "classlib/Bitmap.h"
#include "classlib/Form.h"
#include "classlib/Handles.h"
#include "classlib/Menus.h"
#include "classlib/Timer.h"
#include "classlib/TrayIcon.h"
#include "magnifier/MagnifierState.h"

class TMainForm : public TForm {
  public:
    TMainForm();
    ~TMainForm() override;

    // Components.
    std::unique_ptr<TPopupMenu> PopupMenu1;
    std::unique_ptr<TTrayIcon> TrayIcon1;
    std::unique_ptr<TTimer> Timer1;

    // Menu items that code addresses by name; all of them are also reachable by position.
    TMenuItem* ZoomLevels1 = nullptr;
    TMenuItem* ColorEffects1 = nullptr;
    TMenuItem* VerticalMirror1 = nullptr;
    TMenuItem* HorizontalMirror1 = nullptr;
    TMenuItem* Smooth1 = nullptr;
    TMenuItem* Showcursor1 = nullptr;
    TMenuItem* Capturespeed1 = nullptr;
    TMenuItem* ViewModes1 = nullptr;
    TMenuItem* InsideFreezed1 = nullptr;
    TMenuItem* Outside1 = nullptr;
    TMenuItem* N5 = nullptr;
    TMenuItem* CopyToClipboard1 = nullptr;
    TMenuItem* FixWindowsize1 = nullptr;
    TMenuItem* Stayontop1 = nullptr;
    TMenuItem* Hide1 = nullptr;
    TMenuItem* About1 = nullptr;
    TMenuItem* WWW1 = nullptr;
    TMenuItem* Exit1 = nullptr;

    MagnifierState State;
    std::unique_ptr<TBitmap> Snapshot;
    std::unique_ptr<TBitmap> Scratch;
    std::unique_ptr<TBitmap> Stretched;
    std::unique_ptr<TBitmap> Output;
    UniquePen BorderPen;

    // Lifecycle.
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void WMEraseBkgnd(TMessage& Message);

    // Surfaces and rendering.
    void StartMagnifying();
    void FinishMagnifying();
    void Capture();
    void RenderOutput(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    void PresentOutput(bool withPosition);
    void Flip();
    void Flip_();
    void DrawBorder(TCanvas& canvas, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    void SetColorEffect(std::int32_t c);
    void Smooth1Click(TObject* Sender);
    void CopyToClipboard1Click(TObject* Sender);

    // Live view.
    void Timer1Timer(TObject* Sender);
    void Magnify(std::int32_t x, std::int32_t y);
    void FormMouseDown_(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormMouseMove_(TObject* Sender, TShiftState Shift, int X, int Y);
    void SetCaptureSpeed(int index);

    // Lens view, and the release/leave/double-click handlers of both views.
    void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormMouseLeave(TObject* Sender);
    void FormDblClick(TObject* Sender);
    void RefreshSnapshot(const Rect& u, const Rect& p, const Rect& c);

    // View modes, zoom and window size.
    void SetViewMode(TViewModes m);
    void SetZoomLevel(std::int32_t z);
    void SetZoomLevel_(std::int32_t z);
    void FormMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    void FormMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    void FixWindowsize1Click(TObject* Sender);
    void WMDisplayChange(TMessage& Message);

    // Menu and tray.
    void TrayIcon1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void VerticalMirror1Click(TObject* Sender);
    void HorizontalMirror1Click(TObject* Sender);
    void Showcursor1Click(TObject* Sender);
    void Stayontop1Click(TObject* Sender);
    void Hide1Click(TObject* Sender);
    void InsideFreezed1Click(TObject* Sender);
    void Outside1Click(TObject* Sender);
    void About1Click(TObject* Sender);
    void WWW1Click(TObject* Sender);
    void Exit1Click(TObject* Sender);

    // Shows or hides the window (tray left press, Hide1).
    void ToggleVisible();

  private:
    void DefinePopupMenu();
};

extern TMainForm* MainForm;

// The primary screen's current size, read afresh at each use.
ScreenSize CurrentScreenSize();
// Tests set this to stand in for the screen's size (a display change, surfaces that cannot be made).
std::function<ScreenSize()>& ScreenSizeForTesting();
// Tests set this to stand in for GetCursorPos (false: the position cannot be read).
std::function<bool(POINT&)>& CursorPositionForTesting();
