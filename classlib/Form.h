// A top-level window defined by a derived class's constructor: the constructor sets the
// properties and binds the events, and the window itself is made on the first call of Handle()
// with those properties. Messages arrive through the class layer's one window procedure and are
// turned into typed calls here; a handler bound with SetMessageHandler replaces the default
// handling of its message.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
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
    // A window that the program alone places and stacks, and that takes no keys: it is shown
    // without activation, and an activation that reaches it (a click on it, the foreground given
    // at a show, another window of ours going away) is given up at once: it is never the active
    // window, while its thread can be the foreground one.
    bool NeverActive = false;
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

    struct TMessage {
        UINT Msg;
        WPARAM WParam;
        LPARAM LParam;
        LRESULT Result = 0;
    };
    void SetMessageHandler(UINT msg, std::function<void(TMessage&)> handler);
    // The window's default handling; its result goes to message.Result.
    void DefaultHandler(TMessage& message);

    // OnShow runs before the window is visible; poScreenCenter is applied at the first show.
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

    LRESULT OnEraseBackground(HDC dc);
    void OnPaintMessage();
    LRESULT OnSetCursor(HWND cursorWindow, UINT hitTest, UINT mouseMsg);
    LRESULT OnActivate(WPARAM wParam, LPARAM lParam);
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

    TFormStyle formStyle_ = fsNormal;
    TCursor cursor_ = crDefault;
    int clientWidth_ = 320;
    int clientHeight_ = 240;
    std::map<UINT, std::function<void(TMessage&)>> messageHandlers_;
    std::vector<TControl*> children_;
    TCanvas canvas_;
    bool created_ = false;    // OnCreate has run
    bool destroyed_ = false;  // OnDestroy has run
    bool shownOnce_ = false;
    bool destroying_ = false;  // inside DestroyHandle
    bool releasingCapture_ = false;
    bool trackingLeave_ = false;
    unsigned hides_ = 0;  // how often Hide has hidden the window
    WheelAccumulator wheel_;
};
