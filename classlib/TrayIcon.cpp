#include "classlib/TrayIcon.h"

#include <algorithm>
#include <utility>

#include "classlib/Application.h"
#include "classlib/Input.h"
#include "classlib/SystemFunction.h"

namespace {

constexpr classlib::detail::WindowClass kTrayClass{L"QvTrayIcon", 0};
constexpr UINT kIconId = 1;
constexpr UINT_PTR kRetryTimerId = 1;
// How often a refused icon is asked for again. A shell that comes up later announces itself with
// TaskbarCreated as well; the timer covers one that does not.
constexpr UINT kRetryMs = 1000;
// How often a docked icon's place is checked: a tray lays its icons out again whenever one comes
// or goes.
constexpr UINT_PTR kDockTimerId = 2;
constexpr UINT kDockCheckMs = 500;

UINT TaskbarCreatedMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

}  // namespace

bool ShellNotifyIcon(DWORD message, NOTIFYICONDATAW& data) {
    return ::Shell_NotifyIconW(message, &data) != FALSE;
}

TTrayIcon::TTrayIcon(NotifyIconRequest notify) : notify_(std::move(notify)) {}

TTrayIcon::~TTrayIcon() {
    if (added_)
        Notify(NIM_DELETE, 0);
    DestroyTargetWindow();
}

void TTrayIcon::SetHint(const std::wstring& hint) {
    hint_ = hint;
    hintSet_ = true;
    // An icon not added yet takes the hint when it is.
    if (added_)
        Notify(NIM_MODIFY, NIF_TIP);
}

void TTrayIcon::SetIcon(TIconHandle icon) {
    icon_ = icon;
    if (added_)
        Notify(NIM_MODIFY, NIF_ICON);
}

void TTrayIcon::SetVisible(bool visible) {
    if (visible_ == visible)
        return;
    if (visible) {
        if (!TargetWindow()) {
            TaskbarCreatedMessage();
            // Top-level, never shown: message-only windows miss the TaskbarCreated broadcast.
            CreateTargetWindow(kTrayClass, WS_EX_TOOLWINDOW, WS_POPUP, L"", RECT{}, nullptr);
            HearTaskbarCreated();
        }
        if (!hintSet_) {
            hint_ = Application->Title();
            hintSet_ = true;
        }
        visible_ = true;
        Add();
    } else {
        visible_ = false;
        if (HWND hwnd = TargetWindow()) {
            ::KillTimer(hwnd, kRetryTimerId);
            ::KillTimer(hwnd, kDockTimerId);
        }
        if (std::exchange(added_, false))
            Notify(NIM_DELETE, 0);
    }
}

bool TTrayIcon::EnsureAdded() {
    if (visible_ && !added_)
        Add();
    return added_;
}

void TTrayIcon::Add() {
    constexpr UINT kAll = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    // A shell busy starting up can time out a request that it still carries out: when the add
    // fails, a modify that succeeds says that the icon is there all the same.
    added_ = Notify(NIM_ADD, kAll) || Notify(NIM_MODIFY, kAll);
    if (HWND hwnd = TargetWindow()) {
        if (added_) {
            ::KillTimer(hwnd, kRetryTimerId);
            WatchDocking();
        } else {
            ::SetTimer(hwnd, kRetryTimerId, kRetryMs, nullptr);
        }
    }
}

bool TTrayIcon::Notify(DWORD message, UINT flags) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = TargetWindow();
    data.uID = kIconId;
    data.uFlags = flags;
    data.uCallbackMessage = CallbackMessage;
    data.hIcon = icon_.Handle()        ? icon_.Handle()
                 : Application->Icon() ? Application->Icon()
                                       : ::LoadIconW(nullptr, IDI_APPLICATION);
    const size_t length = std::min(hint_.size(), std::size(data.szTip) - 1);
    std::copy_n(hint_.begin(), length, data.szTip);
    data.szTip[length] = L'\0';
    return data.hWnd && notify_(message, data);
}

// NOTE: the shell announces a new taskbar by broadcasting the registered message "TaskbarCreated"
// to every top-level window ("Taskbar", section "Taskbar Creation Notification", Windows
// documentation). User Interface Privilege Isolation blocks messages above WM_USER, registered ones
// included, that come from a process of lower integrity ("ChangeWindowMessageFilter function"):
// the shell runs with a standard user's rights, so a program run as administrator would never hear
// it, and its icon would not come back after the shell restarts. ChangeWindowMessageFilterEx with
// MSGFLT_ALLOW lets that one message through to this window alone ("ChangeWindowMessageFilterEx
// function"). It exists since Windows 7 and is looked up, so that the program still starts on
// older systems; for a process that is not elevated it changes nothing.
void TTrayIcon::HearTaskbarCreated() {
    using AllowMessage = BOOL(WINAPI*)(HWND, UINT, DWORD, PCHANGEFILTERSTRUCT);
    if (const auto allow = classlib::SystemFunction<AllowMessage>(L"user32.dll", "ChangeWindowMessageFilterEx"))
        allow(TargetWindow(), TaskbarCreatedMessage(), MSGFLT_ALLOW, nullptr);
}

void TTrayIcon::OnTaskbarCreated() {
    // A new shell, which knows no icon yet: it restarted, or it has only now come up.
    if (visible_)
        Add();
}

void TTrayIcon::WatchDocking() {
    if (!classlib::detail::DockedTrayIcons::Needed())
        return;
    docked_.Forget();
    // The tray places a new icon soon after Wine docks it; the first check comes with the timer.
    ::SetTimer(TargetWindow(), kDockTimerId, kDockCheckMs, nullptr);
}

void TTrayIcon::OnTimer(WPARAM id) {
    if (id == kRetryTimerId)
        EnsureAdded();
    else if (id == kDockTimerId && visible_)
        docked_.Repair();
}

void TTrayIcon::OnIconMessage(UINT mouseMsg) {
    // The second press of a quick pair comes as a double click: it is a press all the same (a
    // hide followed at once by a show must not lose the show).
    TMouseButton button;
    bool isDouble = false;
    bool isRelease = false;
    switch (mouseMsg) {
        case WM_LBUTTONDBLCLK:
            isDouble = true;
            [[fallthrough]];
        case WM_LBUTTONDOWN:
            button = mbLeft;
            break;
        case WM_RBUTTONDBLCLK:
            isDouble = true;
            [[fallthrough]];
        case WM_RBUTTONDOWN:
            button = mbRight;
            break;
        case WM_MBUTTONDBLCLK:
            isDouble = true;
            [[fallthrough]];
        case WM_MBUTTONDOWN:
            button = mbMiddle;
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            isRelease = true;
            button = mouseMsg == WM_LBUTTONUP ? mbLeft : mouseMsg == WM_RBUTTONUP ? mbRight : mbMiddle;
            break;
        default:
            return;
    }
    POINT pointer{};
    ::GetCursorPos(&pointer);
    TShiftState shift = CurrentShiftState();
    shift.Double = isDouble;
    if (const TMouseEvent& event = isRelease ? OnMouseUp : OnMouseDown)
        event(this, button, shift, pointer.x, pointer.y);
}

LRESULT TTrayIcon::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == TaskbarCreatedMessage()) {
        OnTaskbarCreated();
        return 0;
    }
    // clang-format off
    switch (msg) {
        case CallbackMessage: OnIconMessage(LOWORD(lParam)); return 0;
        case WM_TIMER: OnTimer(wParam); return 0;
        default: return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    // clang-format on
}
