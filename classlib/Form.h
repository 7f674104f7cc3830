// A top-level window defined by a derived class's constructor: the constructor sets the
// properties and binds the events, and the window itself is made on the first call of Handle()
// with those properties. Messages arrive through the class layer's one window procedure and are
// turned into typed calls by one switch here; the events bound to single messages (OnEraseBkgnd,
// OnDisplayChange, OnDpiChanged, OnActivation, OnHotKey) are called from it with their arguments unpacked.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "base/WheelAccumulator.h"
#include "classlib/Canvas.h"
#include "classlib/Control.h"
#include "classlib/Types.h"
#include "classlib/WindowProcThunk.h"

class TPopupMenu;

class TForm : public TObject, private classlib::detail::WindowProcThunk {
  public:
    TForm();
    // Forms owned by the application are destroyed through it, which runs OnDestroy before the
    // derived class's members go; a form destroyed otherwise runs OnDestroy from here.
    ~TForm() override;

    // Makes the window (hidden) on first use.
    HWND Handle();
    bool HandleAllocated() const { return TargetWindow() != nullptr; }

    std::wstring Caption;
    void SetCaption(const std::wstring& caption);
    TBorderStyle BorderStyle = bsSizeable;
    TFormStyle FormStyle() const { return formStyle_; }
    // Toggles WS_EX_TOPMOST on the existing window; never re-creates it.
    void SetFormStyle(TFormStyle style);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    TColor Color = clBtnFace;
    TPosition Position = poDesigned;
    // The program alone places and stacks the window, and it takes no keys (the magnifier). On
    // Windows this changes nothing; under Wine such a window is kept out of the X window
    // manager's hands (keptUnmanagedUnderWine_).
    bool PlacedByProgram = false;
    int Left = 0, Top = 0;
    // The window's shortcut menu, opened by the keyboard's request for one (Shift+F10, the menu
    // key) at the window's top-left corner. What the mouse opens is left to the derived form.
    TPopupMenu* PopupMenu = nullptr;
    int ClientWidth() const;
    void SetClientWidth(int width);
    int ClientHeight() const;
    void SetClientHeight(int height);

    TNotifyEvent OnCreate, OnShow, OnHide, OnDestroy, OnPaint, OnMouseLeave, OnDblClick;
    TCloseEvent OnClose;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    // One call per WHEEL_DELTA; Down is toward the user (negative delta).
    TMouseWheelUpDownEvent OnMouseWheelDown, OnMouseWheelUp;

    // Handlers of single messages.
    // WM_ERASEBKGND, in place of erasing with Color: whether the background was erased.
    std::function<bool(HDC dc)> OnEraseBkgnd;
    // WM_DISPLAYCHANGE, after the default handling: the screen's new colour depth and size.
    std::function<void(int bitsPerPixel, int width, int height)> OnDisplayChange;
    // WM_DPICHANGED, in place of the default handling: the window's new DPI and the rectangle
    // the system suggests for it.
    std::function<void(int dpi, const RECT& suggested)> OnDpiChanged;
    // WM_ACTIVATE (WA_ACTIVE, WA_CLICKACTIVE or WA_INACTIVE, and whether the window is
    // minimized), in place of the default handling, which gives an activated window the keyboard
    // focus.
    std::function<void(UINT state, bool minimized)> OnActivation;
    // WM_HOTKEY: the identifier the program gave a system-wide key when it registered it.
    std::function<void(int id)> OnHotKey;

    // OnShow runs before the window is visible; poScreenCenter and poPointerMonitorCenter are
    // applied at the first show.
    void Show();
    // OnHide runs before the window is hidden.
    void Hide();
    bool Visible() const;
    // OnClose decides (caHide by default); the main form ends the application instead.
    void Close();
    // Runs OnCreate once; errors go to the application's handler.
    void DoCreate();
    // Valid during OnPaint.
    TCanvas& Canvas() { return canvas_; }

    // Destroys the window, running OnDestroy first (once, if the window existed or OnCreate ran).
    void DestroyHandle() noexcept;

  protected:
    void AddChild(TControl& control);

  private:
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

    void CreateHandle();
    DWORD WindowStyle() const;
    DWORD WindowExStyle() const;
    SIZE WindowSizeForClient(int clientWidth, int clientHeight) const;
    // The window's client size, or the size it will be made with.
    SIZE ClientSize() const;
    void SetClientSize(int width, int height);
    void CentreOnWorkArea();
    // The ways Wine's window manager is kept off a window that the program alone places, each
    // beside the documented path it replaces.
    void TakePopupStyleOffUnderWine(HWND hwnd);
    void ShowUnderWine(HWND hwnd);
    LRESULT GiveUpActivationUnderWine(WPARAM wParam, LPARAM lParam);

    LRESULT OnEraseBkgndMessage(HDC dc);
    void OnPaintMessage();
    LRESULT OnSetCursor(HWND cursorWindow, UINT hitTest, UINT mouseMsg);
    LRESULT OnActivateMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDisplayChangeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDpiChangedMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnHotKeyMessage(WPARAM wParam);
    LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
    void OnButtonDown(TMouseButton button, WPARAM keys, int x, int y, bool isDouble);
    void OnButtonUp(TMouseButton button, WPARAM keys, int x, int y);
    // Gives back the capture a press took, when this window holds it.
    void ReleaseDragCapture();
    void OnLeftDoubleClick(WPARAM keys, int x, int y);
    void OnMouseMoveMessage(WPARAM keys, int x, int y);
    void OnMouseLeaveMessage();
    void OnCaptureChanged(HWND newCapture);
    void OnMouseWheelMessage(WPARAM wParam, int screenX, int screenY);
    void OnCloseMessage();
    void OnDestroyMessage();

    // Made once, as the window is made, from PlacedByProgram and the Wine detection. Under Wine
    // a window is handed to the X window manager, which then places, frames and stacks it, when
    // it is shown or moved with activation, moved while active, or a popup that covers the work
    // area; so such a window is no popup once made, is shown without activation and gives every
    // activation up at once. Always false on Windows, where the documented paths run.
    bool keptUnmanagedUnderWine_ = false;
    TFormStyle formStyle_ = fsNormal;
    TCursor cursor_ = crDefault;
    int clientWidth_ = 320;
    int clientHeight_ = 240;
    std::vector<TControl*> children_;
    TCanvas canvas_;
    bool created_ = false;    // OnCreate has run
    bool destroyed_ = false;  // OnDestroy has run
    bool shownOnce_ = false;
    // poPointerMonitorCenter: the work area of the monitor under the pointer when the window was
    // made, which it is centred on.
    RECT pointerWorkArea_{};
    bool destroying_ = false;  // inside DestroyHandle
    bool releasingCapture_ = false;
    bool trackingLeave_ = false;
    unsigned hides_ = 0;  // how often Hide has hidden the window
    WheelAccumulator wheel_;
};
