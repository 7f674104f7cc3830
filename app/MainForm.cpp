// The main window's definition (properties, components, event bindings) and its lifecycle:
// creation, show, hide, display and scale changes and destruction; and its system-wide keys, taken
// at creation and run through the one table of commands. The window never paints a background of
// its own.
#include "app/MainForm.h"

#include <iterator>

#include "classlib/Application.h"
#include "classlib/Dpi.h"
#include "commands/KeyTable.h"
#include "magnifier/Win32SurfaceOps_win.h"

TMainForm* MainForm = nullptr;

namespace {

// The system-wide keys, all with Ctrl+Shift (why those: commands/KeyTable.h); the WM_HOTKEY id of
// each is its place here plus one.
struct KeyCode {
    KeyAction Action;
    UINT VirtualKey;
};
// NOTE: VK_OEM_PLUS and VK_OEM_MINUS are the "+" and "-" keys "for any country/region"
// ("Virtual-Key Codes", learn.microsoft.com/windows/win32/inputdev/virtual-key-codes).
constexpr KeyCode kKeyCodes[] = {
    {KeyAction::ZoomIn, VK_OEM_PLUS}, {KeyAction::ZoomOut, VK_OEM_MINUS},   {KeyAction::HideShow, VK_F8},
    {KeyAction::View, VK_F9},         {KeyAction::FollowTextCursor, VK_F7},
};
constexpr UINT kKeyModifiers = MOD_CONTROL | MOD_SHIFT;

}  // namespace

TMainForm::TMainForm() : TMainForm(std::make_unique<Win32SurfaceOps>(), std::make_unique<Win32ShellOpener>()) {}

TMainForm::TMainForm(std::unique_ptr<SurfaceOps> surfaceOps,
                     std::unique_ptr<ShellOpener> shell,
                     NotifyIconRequest notifyIcon)
    : ops_(std::move(surfaceOps)), shell_(std::move(shell)), magnifier_(*ops_, window_) {
    BorderStyle = bsNone;
    // Under Wine a window that the window manager took was put at (0, 0) while the program still
    // drew it at its own place; the form keeps it out of the window manager's hands there.
    PlacedByProgram = true;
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
    OnEraseBkgnd = [this](HDC dc) { return WMEraseBkgnd(dc); };
    OnDisplayChange = [this](int bitsPerPixel, int width, int height) { WMDisplayChange(bitsPerPixel, width, height); };
    OnDpiChanged = [this](int dpi, const RECT& suggested) { WMDpiChanged(dpi, suggested); };
    OnHotKey = [this](int id) { WMHotKey(id); };

    PopupMenu1 = std::make_unique<TPopupMenu>();
    DefinePopupMenu(*PopupMenu1, [this](Command c) { Execute(c); });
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
    RegisterKeys();
}

void TMainForm::FormShow(TObject*) {
    ShowWindow(Application->Handle(), SW_HIDE);
    shownLast_ = true;
    ShowStateInMenu();
    ShowStateInHint();
    magnifier_.Shown();
}

void TMainForm::FormHide(TObject*) {
    shownLast_ = false;
    ShowStateInMenu();
    ShowStateInHint();
    magnifier_.Hidden();
}

void TMainForm::FormDestroy(TObject*) {
    keys_.clear();
    keysInForce_.clear();
    magnifier_.Destroy();
}

void TMainForm::RegisterKeys() {
    keys_.clear();
    keysInForce_.clear();
    for (std::size_t i = 0; i < std::size(kKeyCodes); ++i) {
        HotKey key(Handle(), static_cast<int>(i) + 1, kKeyModifiers, kKeyCodes[i].VirtualKey);
        // A key another program holds is left out; the others work.
        if (!key.Held())
            continue;
        keys_.push_back(std::move(key));
        keysInForce_.push_back(kKeyCodes[i].Action);
    }
}

// NOTE: WM_HOTKEY carries the id the key was registered with in wParam ("WM_HOTKEY message",
// learn.microsoft.com/windows/win32/inputdev/wm-hotkey).
void TMainForm::WMHotKey(int id) {
    if (id < 1 || static_cast<std::size_t>(id) > std::size(kKeyCodes))
        return;
    if (const std::optional<Command> command = CommandForKey(kKeyCodes[id - 1].Action, magnifier_.State()))
        Execute(*command);
}

void TMainForm::StartMagnifying() {
    magnifier_.StartMagnifying();
}

bool TMainForm::WMEraseBkgnd(HDC) {
    // The picture comes only from layered-window updates; report "not erased".
    return false;
}

void TMainForm::WMDisplayChange(int, int, int) {
    RunAndShowState([&] { magnifier_.DisplayChanged(); });
}

// NOTE: a per-monitor aware window gets WM_DPICHANGED when the scale of its monitor changes or it
// moves to a monitor of another scale, with the rectangle the window should take
// (WM_DPICHANGED, learn.microsoft.com/windows/win32/hidpi/wm-dpichanged); the form passes on only
// the system's. The magnifier moves and sizes the window to the suggested rectangle itself, by its
// layered-window update.
void TMainForm::WMDpiChanged(int dpi, const RECT& r) {
    const Rect suggested{r.left, r.top, r.right - r.left, r.bottom - r.top};
    RunAndShowState([&] { magnifier_.DpiChanged(dpi, suggested); });
    SizeTrayIcon();
}

void TMainForm::SizeTrayIcon() {
    const int size = SystemMetricForDpi(SM_CXSMICON, PrimaryMonitorDpi());
    auto* icon =
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (!icon)
        return;  // the tray shows the application icon as loaded
    TIcon image(icon);
    TrayIcon1->SetIcon(image.Shared());
    trayImage_ = std::move(image);
}
