// The main window's definition (properties, components, event bindings) and its lifecycle:
// creation, show, hide, display and scale changes and destruction. The window never paints a
// background of its own.
#include "app/MainForm.h"

#include "classlib/Application.h"
#include "classlib/Dpi.h"
#include "classlib/WineDetection.h"
#include "magnifier/Win32SurfaceOps_win.h"

TMainForm* MainForm = nullptr;

namespace {
constexpr wchar_t kHintShown[] = L"Tarnivelle\r\nQuorvindale v8";
constexpr wchar_t kHintHidden[] =
    L"Tarnivelle\r\nQuorvindale v8\r\n\r\nIt is now hidden!\r\nClick on tray icon to show it.";
}  // namespace

TMainForm::TMainForm() : TMainForm(std::make_unique<Win32SurfaceOps>(), std::make_unique<Win32ShellOpener>()) {}

TMainForm::TMainForm(std::unique_ptr<SurfaceOps> surfaceOps,
                     std::unique_ptr<ShellOpener> shell,
                     NotifyIconRequest notifyIcon)
    : ops_(std::move(surfaceOps)), shell_(std::move(shell)), magnifier_(*ops_, window_) {
    BorderStyle = bsNone;
    // NOTE: Wine hands a top-level window to the X window manager ("managed") when it is shown or
    // moved with activation, or moved while it is the active window (winex11.drv's
    // is_window_managed, Wine 8), and a managed window is placed, stacked and framed by the window
    // manager from then on: the magnifier was put at (0, 0) while the program still drew it at its
    // own place. Kept inactive, it stays an override-redirect X window exactly where the program
    // puts it. On Windows nothing places a popup window but the program: it is activated as usual.
    NeverActive = classlib::RunningUnderWine();
    SetFormStyle(fsStayOnTop);
    SetCursor(crHandPoint);
    Color = clSilver;
    Caption = L"Quorvindale";
    Left = 0;
    Top = 0;
    SetClientWidth(543);
    SetClientHeight(281);

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnHide = [this](TObject* s) { FormHide(s); };
    OnDestroy = [this](TObject* s) { FormDestroy(s); };
    OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { FormMouseDown(s, b, sh, x, y); };
    OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { FormMouseMove(s, sh, x, y); };
    OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { FormMouseUp(s, b, sh, x, y); };
    OnMouseLeave = [this](TObject* s) { FormMouseLeave(s); };
    OnDblClick = [this](TObject* s) { FormDblClick(s); };
    OnMouseWheelDown = [this](TObject* s, TShiftState sh, TPoint p, bool& h) { FormMouseWheelDown(s, sh, p, h); };
    OnMouseWheelUp = [this](TObject* s, TShiftState sh, TPoint p, bool& h) { FormMouseWheelUp(s, sh, p, h); };
    SetMessageHandler(WM_ERASEBKGND, [this](TMessage& m) { WMEraseBkgnd(m); });
    SetMessageHandler(WM_DISPLAYCHANGE, [this](TMessage& m) { WMDisplayChange(m); });
    SetMessageHandler(WM_DPICHANGED, [this](TMessage& m) { WMDpiChanged(m); });

    PopupMenu1 = std::make_unique<TPopupMenu>();
    DefinePopupMenu(*PopupMenu1, MenuHandlers());
    PopupMenu = PopupMenu1.get();

    // The icon joins the notification area as the definition is loaded, with the application's
    // title as its first tooltip.
    TrayIcon1 = std::make_unique<TTrayIcon>(std::move(notifyIcon));
    TrayIcon1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        TrayIcon1MouseDown(s, b, sh, x, y);
    };
    TrayIcon1->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        TrayIcon1MouseUp(s, b, sh, x, y);
    };
    TrayIcon1->SetVisible(true);

    // Off until the live view is chosen on a shown window.
    Timer1 = std::make_unique<TTimer>();
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
}

TMainForm::~TMainForm() {
    // OnDestroy must run while the components and surfaces still exist.
    DestroyHandle();
}

void TMainForm::FormCreate(TObject*) {
    const HWND hwnd = Handle();
    // Made at (0, 0), on the primary monitor, where the window starts.
    magnifier_.Create(hwnd, WindowDpi(hwnd));
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    const Rect window = magnifier_.State().Window();
    SetWindowPos(hwnd, nullptr, window.Left, window.Top, window.Width, window.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    StartMagnifying();
    SetViewMode(vmOutside);
    SizeTrayIcon();
}

void TMainForm::FormShow(TObject*) {
    ShowWindow(Application->Handle(), SW_HIDE);
    shownLast_ = true;
    ShowStateInMenu();
    TrayIcon1->SetHint(kHintShown);
    magnifier_.Shown();
}

void TMainForm::FormHide(TObject*) {
    shownLast_ = false;
    ShowStateInMenu();
    TrayIcon1->SetHint(kHintHidden);
    magnifier_.Hidden();
}

void TMainForm::FormDestroy(TObject*) {
    magnifier_.Destroy();
}

void TMainForm::StartMagnifying() {
    magnifier_.StartMagnifying();
}

void TMainForm::WMEraseBkgnd(TMessage& Message) {
    // The picture comes only from layered-window updates; report "not erased".
    Message.Result = 0;
}

void TMainForm::WMDisplayChange(TMessage& Message) {
    DefaultHandler(Message);
    Run([&] { magnifier_.DisplayChanged(); });
}

// NOTE: a per-monitor aware window gets WM_DPICHANGED when the scale of its monitor changes or it
// moves to a monitor of another scale; wParam holds the new DPI (both words the same), lParam the
// rectangle the window should take (WM_DPICHANGED, learn.microsoft.com/windows/win32/hidpi/wm-dpichanged).
// The magnifier moves and sizes the window itself, by its layered-window update.
// Only the system's: a posted one never comes here (PostedMessageFilter.h), and one sent with
// values that cannot be the system's changes nothing.
void TMainForm::WMDpiChanged(TMessage& Message) {
    Message.Result = 0;
    const std::optional<DpiChange> change = DpiChangeFromMessage(Message.WParam, Message.LParam);
    if (!change)
        return;
    const RECT& r = change->Suggested;
    const Rect suggested{r.left, r.top, r.right - r.left, r.bottom - r.top};
    Run([&] { magnifier_.DpiChanged(change->Dpi, suggested); });
    SizeTrayIcon();
}

void TMainForm::SizeTrayIcon() {
    const int size = SystemMetricForDpi(SM_CXSMICON, PrimaryMonitorDpi());
    auto* icon =
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (!icon)
        return;  // the tray shows the application icon as loaded
    TrayIcon1->SetIcon(icon);
    trayImage_.SetHandle(icon, /* owned */ true);
}
