// Forms: window creation from the properties, the typed message handlers, mouse capture for the
// length of a drag, wheel accumulation and the show / hide / close / destroy life cycle.
#include "classlib/Form.h"

#include <windowsx.h>

#include "classlib/Application.h"
#include "classlib/Dpi.h"
#include "classlib/Input.h"
#include "classlib/Menus.h"
#include "classlib/WineDetection.h"

namespace {

// One class for every form: the per-form differences are window styles, not class styles.
constexpr classlib::detail::WindowClass kFormClass{L"QvForm", CS_DBLCLKS};
constexpr WPARAM kAnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;

// Gives the DC's own objects back even when OnPaint throws.
struct CanvasAttachment {
    CanvasAttachment(TCanvas& canvas, HDC dc) : canvas(canvas) { canvas.Attach(dc); }
    ~CanvasAttachment() { canvas.Detach(); }
    TCanvas& canvas;
};

}  // namespace

TForm::TForm() = default;

TForm::~TForm() {
    DestroyHandle();
}

HWND TForm::Handle() {
    if (!HandleAllocated())
        CreateHandle();
    return TargetWindow();
}

DWORD TForm::WindowStyle() const {
    switch (BorderStyle) {
        case bsNone:
            return WS_POPUP | WS_CLIPCHILDREN;
        case bsDialog:
            return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
        case bsSizeable:
            return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    }
    return WS_OVERLAPPEDWINDOW;
}

DWORD TForm::WindowExStyle() const {
    DWORD exStyle = BorderStyle == bsDialog ? WS_EX_DLGMODALFRAME : 0;
    if (formStyle_ == fsStayOnTop)
        exStyle |= WS_EX_TOPMOST;
    return exStyle;
}

SIZE TForm::WindowSizeForClient(int clientWidth, int clientHeight) const {
    RECT rect{0, 0, clientWidth, clientHeight};
    DWORD style = WindowStyle();
    DWORD exStyle = WindowExStyle();
    if (HWND hwnd = TargetWindow()) {
        style = static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE));
        exStyle = static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    }
    AdjustWindowRectForDpi(rect, style, exStyle, TargetWindow());
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

void TForm::CreateHandle() {
    // Owned windows get no taskbar button: with MainFormOnTaskBar false every form is owned by
    // the application window, which carries the button instead.
    HWND owner = nullptr;
    TForm* mainForm = Application->MainForm();
    if (!Application->MainFormOnTaskBar)
        owner = Application->Handle();
    else if (mainForm && mainForm != this && mainForm->HandleAllocated())
        owner = mainForm->TargetWindow();

    keptUnmanagedUnderWine_ = PlacedByProgram && classlib::RunningUnderWine();
    if (Position == poPointerMonitorCenter) {
        // NOTE: a per-monitor aware window has the DPI of the monitor it is made on ("High DPI
        // Desktop Application Development on Windows": a window gets WM_DPICHANGED when it moves to
        // a monitor of another DPI); made at the top-left of the pointer's monitor's work area, it
        // lays itself out for that monitor in OnCreate, not for the primary.
        POINT pointer{};
        ::GetCursorPos(&pointer);
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (::GetMonitorInfoW(::MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST), &info)) {
            pointerWorkArea_ = info.rcWork;
            Left = info.rcWork.left;
            Top = info.rcWork.top;
        }
    }
    const SIZE size = WindowSizeForClient(clientWidth_, clientHeight_);
    HWND hwnd = CreateTargetWindow(kFormClass, WindowExStyle(), WindowStyle(), Caption.c_str(),
                                   RECT{Left, Top, Left + size.cx, Top + size.cy}, owner);
    if (keptUnmanagedUnderWine_ && BorderStyle == bsNone)
        TakePopupStyleOffUnderWine(hwnd);
    if (HICON icon = Application->Icon()) {
        ::SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        ::SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    for (TControl* child : children_)
        child->ParentHandleCreated(hwnd);
}

// NOTE: Wine hands a popup whose rectangle covers its monitor's work area to the window manager,
// for good (winex11.drv's is_window_managed, Wine 8), which would frame, place and stack the window
// once it is sized to the whole screen. A top-level window that is neither a popup nor framed is
// not asked that. Made without WS_POPUP it would be given a caption and handed over as it is made,
// so the popup style goes once it exists. On Windows the window stays the popup it was made as.
void TForm::TakePopupStyleOffUnderWine(HWND hwnd) {
    ::SetWindowLongPtrW(hwnd, GWL_STYLE, ::GetWindowLongPtrW(hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_POPUP));
}

void TForm::DestroyHandle() noexcept {
    if (!destroyed_ && (HandleAllocated() || created_)) {
        destroyed_ = true;
        if (OnDestroy) {
            try {
                OnDestroy(this);
            } catch (const std::exception& e) {
                classlib::detail::ReportException(e);
            }
        }
    }
    destroying_ = true;
    DestroyTargetWindow();
    destroying_ = false;
}

void TForm::SetCaption(const std::wstring& caption) {
    Caption = caption;
    if (HWND hwnd = TargetWindow())
        ::SetWindowTextW(hwnd, Caption.c_str());
}

void TForm::SetFormStyle(TFormStyle style) {
    formStyle_ = style;
    if (HWND hwnd = TargetWindow())
        ::SetWindowPos(hwnd, style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    HWND hwnd = TargetWindow();
    POINT pointer;
    if (hwnd && ::GetCursorPos(&pointer) && ::WindowFromPoint(pointer) == hwnd)
        ::SetCursor(CursorHandle(cursor_));
}

SIZE TForm::ClientSize() const {
    RECT rect;
    if (HWND hwnd = TargetWindow(); hwnd && ::GetClientRect(hwnd, &rect))
        return SIZE{rect.right - rect.left, rect.bottom - rect.top};
    return SIZE{clientWidth_, clientHeight_};
}

int TForm::ClientWidth() const {
    return ClientSize().cx;
}

int TForm::ClientHeight() const {
    return ClientSize().cy;
}

void TForm::SetClientWidth(int width) {
    SetClientSize(width, ClientHeight());
}

void TForm::SetClientHeight(int height) {
    SetClientSize(ClientWidth(), height);
}

void TForm::SetClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    if (HWND hwnd = TargetWindow()) {
        const SIZE size = WindowSizeForClient(clientWidth_, clientHeight_);
        ::SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool TForm::Visible() const {
    HWND hwnd = TargetWindow();
    return hwnd && (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

void TForm::CentreOnWorkArea() {
    RECT workArea = pointerWorkArea_;
    if (Position == poScreenCenter && !::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0))
        return;
    if (workArea.right <= workArea.left)
        return;
    RECT window;
    ::GetWindowRect(TargetWindow(), &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    Left = workArea.left + (workArea.right - workArea.left - width) / 2;
    Top = workArea.top + (workArea.bottom - workArea.top - height) / 2;
    ::SetWindowPos(TargetWindow(), nullptr, Left, Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Show() {
    HWND hwnd = Handle();
    if (Visible())
        return;
    if (OnShow)
        OnShow(this);
    if (!shownOnce_) {
        shownOnce_ = true;
        if (Position == poScreenCenter || Position == poPointerMonitorCenter)
            CentreOnWorkArea();
    }
    if (keptUnmanagedUnderWine_)
        ShowUnderWine(hwnd);
    else
        ::ShowWindow(hwnd, SW_SHOW);
}

// NOTE: Wine hands a top-level window that is shown with activation to the X window manager
// (winex11.drv's is_window_managed, Wine 8). So the window is shown without activation, then
// brought to the foreground as SW_SHOW would: the activation that this gives is given up at once
// (GiveUpActivationUnderWine), the foreground and the focus stay.
void TForm::ShowUnderWine(HWND hwnd) {
    ::ShowWindow(hwnd, SW_SHOWNA);
    ::SetForegroundWindow(hwnd);
}

void TForm::Hide() {
    if (!Visible())
        return;
    if (OnHide)
        OnHide(this);
    ++hides_;
    ::ShowWindow(TargetWindow(), SW_HIDE);
}

void TForm::Close() {
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone)
        return;
    if (Application->MainForm() == this)
        Application->Terminate();
    else if (action == caHide)
        Hide();
    else if (action == caFree)
        Application->ReleaseForm(this);
}

void TForm::DoCreate() {
    if (created_)
        return;
    created_ = true;
    if (!OnCreate)
        return;
    try {
        OnCreate(this);
    } catch (const std::exception& e) {
        Application->HandleException(e);
    }
}

void TForm::AddChild(TControl& control) {
    children_.push_back(&control);
    if (HWND hwnd = TargetWindow())
        control.ParentHandleCreated(hwnd);
}

LRESULT TForm::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    // clang-format off
    switch (msg) {
        case WM_ERASEBKGND: return OnEraseBkgndMessage(reinterpret_cast<HDC>(wParam));
        case WM_PAINT: OnPaintMessage(); return 0;
        case WM_ACTIVATE: return OnActivateMessage(wParam, lParam);
        case WM_DISPLAYCHANGE: return OnDisplayChangeMessage(wParam, lParam);
        case WM_DPICHANGED: return OnDpiChangedMessage(wParam, lParam);
        case WM_HOTKEY: return OnHotKeyMessage(wParam);
        case WM_CONTEXTMENU: return OnContextMenu(wParam, lParam);
        case WM_SETCURSOR: return OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
        case WM_LBUTTONDOWN: OnButtonDown(mbLeft, wParam, x, y, false); return 0;
        case WM_RBUTTONDOWN: OnButtonDown(mbRight, wParam, x, y, false); return 0;
        case WM_MBUTTONDOWN: OnButtonDown(mbMiddle, wParam, x, y, false); return 0;
        case WM_LBUTTONDBLCLK: OnLeftDoubleClick(wParam, x, y); return 0;
        case WM_RBUTTONDBLCLK: OnButtonDown(mbRight, wParam, x, y, true); return 0;
        case WM_MBUTTONDBLCLK: OnButtonDown(mbMiddle, wParam, x, y, true); return 0;
        case WM_LBUTTONUP: OnButtonUp(mbLeft, wParam, x, y); return 0;
        case WM_RBUTTONUP: OnButtonUp(mbRight, wParam, x, y); return 0;
        case WM_MBUTTONUP: OnButtonUp(mbMiddle, wParam, x, y); return 0;
        case WM_MOUSEMOVE: OnMouseMoveMessage(wParam, x, y); return 0;
        case WM_MOUSELEAVE: OnMouseLeaveMessage(); return 0;
        case WM_CAPTURECHANGED: OnCaptureChanged(reinterpret_cast<HWND>(lParam)); return 0;
        case WM_MOUSEWHEEL: OnMouseWheelMessage(wParam, x, y); return 0;
        case WM_CLOSE: OnCloseMessage(); return 0;
        case WM_DESTROY: OnDestroyMessage(); return 0;
        default: return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    // clang-format on
}

LRESULT TForm::OnHotKeyMessage(WPARAM wParam) {
    if (OnHotKey)
        OnHotKey(static_cast<int>(wParam));
    return 0;
}

LRESULT TForm::OnEraseBkgndMessage(HDC dc) {
    if (OnEraseBkgnd)
        return OnEraseBkgnd(dc) ? 1 : 0;
    RECT client;
    ::GetClientRect(TargetWindow(), &client);
    UniqueBrush brush(::CreateSolidBrush(ColorToRGB(Color)));
    if (brush)
        ::FillRect(dc, &client, brush.get());
    return 1;
}

void TForm::OnPaintMessage() {
    PaintDc paint(TargetWindow());
    if (!OnPaint || !paint.get())
        return;
    CanvasAttachment attachment(canvas_, paint.get());
    OnPaint(this);
}

LRESULT TForm::OnContextMenu(WPARAM wParam, LPARAM lParam) {
    // NOTE: a request made with the keyboard comes with the position (-1, -1) ("WM_CONTEXTMENU
    // message"). The mouse's requests are left to the default handling: the form's own button
    // handlers decide what a right release does (it may end a drag).
    if (!PopupMenu || GET_X_LPARAM(lParam) != -1 || GET_Y_LPARAM(lParam) != -1)
        return ::DefWindowProcW(TargetWindow(), WM_CONTEXTMENU, wParam, lParam);
    POINT corner{0, 0};
    ::ClientToScreen(TargetWindow(), &corner);
    PopupMenu->Popup(corner.x, corner.y);
    return 0;
}

LRESULT TForm::OnActivateMessage(WPARAM wParam, LPARAM lParam) {
    if (keptUnmanagedUnderWine_ && LOWORD(wParam) != WA_INACTIVE)
        return GiveUpActivationUnderWine(wParam, lParam);
    if (OnActivation) {
        OnActivation(LOWORD(wParam), HIWORD(wParam) != 0);
        return 0;
    }
    return ::DefWindowProcW(TargetWindow(), WM_ACTIVATE, wParam, lParam);
}

// NOTE: WM_DISPLAYCHANGE carries the new colour depth in wParam and the new resolution in lParam,
// width in the low word ("WM_DISPLAYCHANGE message", learn.microsoft.com/windows/win32/gdi/wm-displaychange).
LRESULT TForm::OnDisplayChangeMessage(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = ::DefWindowProcW(TargetWindow(), WM_DISPLAYCHANGE, wParam, lParam);
    if (OnDisplayChange)
        OnDisplayChange(static_cast<int>(wParam), LOWORD(lParam), HIWORD(lParam));
    return result;
}

// NOTE: a per-monitor aware window gets WM_DPICHANGED when the scale of its monitor changes or it
// moves to a monitor of another scale; wParam holds the new DPI (both words the same), lParam the
// rectangle the window should take, and an application that handles it returns 0 ("WM_DPICHANGED
// message", learn.microsoft.com/windows/win32/hidpi/wm-dpichanged).
LRESULT TForm::OnDpiChangedMessage(WPARAM wParam, LPARAM lParam) {
    if (!OnDpiChanged)
        return ::DefWindowProcW(TargetWindow(), WM_DPICHANGED, wParam, lParam);
    // Only the system's: a posted one never comes here (PostedMessageFilter.h), and one sent with
    // values that cannot be the system's changes nothing.
    if (const std::optional<DpiChange> change = DpiChangeFromMessage(wParam, lParam))
        OnDpiChanged(change->Dpi, change->Suggested);
    return 0;
}

// NOTE: Wine hands a window that is moved while it is the active window to the X window manager
// (winex11.drv's is_window_managed, Wine 8), and an activation reaches the window however it was
// shown (a click on it, another window of ours going away). Whatever was active has been told it
// is not (an About window closes on that), as on a click on any window, and the window takes the
// keyboard focus as usual; then it gives the activation up again at once. Its thread stays the
// foreground one, which the capture of a drag and the cursor query need under Wine.
LRESULT TForm::GiveUpActivationUnderWine(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = ::DefWindowProcW(TargetWindow(), WM_ACTIVATE, wParam, lParam);
    ::SetActiveWindow(nullptr);
    return result;
}

LRESULT TForm::OnSetCursor(HWND cursorWindow, UINT hitTest, UINT mouseMsg) {
    if (cursorWindow == TargetWindow() && hitTest == HTCLIENT) {
        ::SetCursor(CursorHandle(cursor_));
        return TRUE;
    }
    return ::DefWindowProcW(TargetWindow(), WM_SETCURSOR, reinterpret_cast<WPARAM>(cursorWindow),
                            MAKELPARAM(hitTest, mouseMsg));
}

void TForm::OnButtonDown(TMouseButton button, WPARAM keys, int x, int y, bool isDouble) {
    // Held for the length of a drag, so moves and the release arrive even outside the window.
    if (::GetCapture() != TargetWindow())
        ::SetCapture(TargetWindow());
    TShiftState shift = ShiftStateFromKeys(keys);
    shift.Double = isDouble;
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TForm::OnLeftDoubleClick(WPARAM keys, int x, int y) {
    const unsigned hidesBefore = hides_;
    if (OnDblClick)
        OnDblClick(this);
    // NOTE: under Wine a window hidden while a button is held loses the X server's grab of the
    // pointer, and the release goes to whatever window is under the pointer then: Wine never
    // sees it and takes the button for held until the next press (seen under openbox: the drag
    // begun by this press went on at every later move). A press whose double-click handler hid
    // the window and showed it again therefore begins nothing there. Windows sends the release
    // to the window that holds the capture.
    if (hides_ != hidesBefore && classlib::RunningUnderWine())
        return;
    OnButtonDown(mbLeft, keys, x, y, true);
}

void TForm::OnButtonUp(TMouseButton button, WPARAM keys, int x, int y) {
    // Released before OnMouseUp: a handler that opens a popup menu must not find the capture
    // still taken (the menu would take it and the form would report a lost capture).
    if ((keys & kAnyButton) == 0)
        ReleaseDragCapture();
    if (OnMouseUp)
        OnMouseUp(this, button, ShiftStateFromKeys(keys), x, y);
}

void TForm::ReleaseDragCapture() {
    if (::GetCapture() != TargetWindow())
        return;
    releasingCapture_ = true;
    ::ReleaseCapture();
    releasingCapture_ = false;
}

void TForm::OnMouseMoveMessage(WPARAM keys, int x, int y) {
    // A move with no button held while the capture is taken: the release never came (a press
    // posted by another program, a release that went to another window). The capture taken for
    // that drag is given back, so that clicks go to the windows under the pointer again.
    if ((keys & kAnyButton) == 0)
        ReleaseDragCapture();
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, TargetWindow(), 0};
        trackingLeave_ = ::TrackMouseEvent(&track) != FALSE;
    }
    if (OnMouseMove)
        OnMouseMove(this, ShiftStateFromKeys(keys), x, y);
}

void TForm::OnMouseLeaveMessage() {
    trackingLeave_ = false;
    // While a drag holds the capture the pointer may leave the window without ending anything.
    if (::GetCapture() != TargetWindow() && OnMouseLeave)
        OnMouseLeave(this);
}

void TForm::OnCaptureChanged(HWND newCapture) {
    if (releasingCapture_ || destroying_ || newCapture == TargetWindow())
        return;
    // Someone else took the capture in the middle of a drag: the drag is over for this window.
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TForm::OnMouseWheelMessage(WPARAM wParam, int screenX, int screenY) {
    const int notches = wheel_.Add(GET_WHEEL_DELTA_WPARAM(wParam));
    const TShiftState shift = ShiftStateFromKeys(GET_KEYSTATE_WPARAM(wParam));
    const TPoint position{screenX, screenY};
    for (int i = 0; i < notches; ++i) {
        bool handled = false;
        if (OnMouseWheelUp)
            OnMouseWheelUp(this, shift, position, handled);
    }
    for (int i = 0; i > notches; --i) {
        bool handled = false;
        if (OnMouseWheelDown)
            OnMouseWheelDown(this, shift, position, handled);
    }
}

void TForm::OnCloseMessage() {
    Close();
}

void TForm::OnDestroyMessage() {
    // Only a destruction from outside reaches here (DestroyHandle detaches first). Losing the
    // main window that way still ends the application.
    if (!destroying_ && Application->MainForm() == this)
        Application->Terminate();
}
