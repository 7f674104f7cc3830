#include "classlib/TrayIcon.h"

#include <shellapi.h>

#include <algorithm>

#include "classlib/Application.h"
#include "classlib/Input.h"

namespace {

constexpr classlib::detail::WindowClass kTrayClass{L"QvTrayIcon", 0};
constexpr UINT kIconId = 1;
// How often a docked icon's place is checked: a tray lays its icons out again whenever one comes
// or goes.
constexpr UINT_PTR kDockTimer = 1;
constexpr UINT kDockCheckMs = 500;

UINT TaskbarCreatedMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

}  // namespace

TTrayIcon::TTrayIcon() = default;

TTrayIcon::~TTrayIcon() {
    if (visible_)
        Notify(NIM_DELETE, 0);
    DestroyTargetWindow();
}

std::wstring TTrayIcon::Hint() const {
    return hintSet_ ? hint_ : Application->Title();
}

void TTrayIcon::SetHint(const std::wstring& hint) {
    hint_ = hint;
    hintSet_ = true;
    if (visible_)
        Notify(NIM_MODIFY, NIF_TIP);
}

void TTrayIcon::SetVisible(bool visible) {
    if (visible_ == visible)
        return;
    if (visible) {
        if (!TargetWindow()) {
            TaskbarCreatedMessage();
            // Top-level, never shown: message-only windows miss the TaskbarCreated broadcast.
            CreateTargetWindow(kTrayClass, WS_EX_TOOLWINDOW, WS_POPUP, L"", RECT{}, nullptr);
        }
        if (!hintSet_) {
            hint_ = Application->Title();
            hintSet_ = true;
        }
        visible_ = true;
        Notify(NIM_ADD, NIF_MESSAGE | NIF_ICON | NIF_TIP);
        WatchDocking();
    } else {
        visible_ = false;
        Notify(NIM_DELETE, 0);
        ::KillTimer(TargetWindow(), kDockTimer);
    }
}

bool TTrayIcon::Notify(DWORD message, UINT flags) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = TargetWindow();
    data.uID = kIconId;
    data.uFlags = flags;
    data.uCallbackMessage = CallbackMessage;
    data.hIcon = Application->Icon() ? Application->Icon() : ::LoadIconW(nullptr, IDI_APPLICATION);
    const size_t length = std::min(hint_.size(), std::size(data.szTip) - 1);
    std::copy_n(hint_.begin(), length, data.szTip);
    data.szTip[length] = L'\0';
    return data.hWnd && ::Shell_NotifyIconW(message, &data) != FALSE;
}

void TTrayIcon::OnTaskbarCreated() {
    // The shell restarted and forgot every icon.
    if (visible_) {
        Notify(NIM_ADD, NIF_MESSAGE | NIF_ICON | NIF_TIP);
        WatchDocking();
    }
}

void TTrayIcon::WatchDocking() {
    if (!classlib::detail::DockedTrayIcons::Needed())
        return;
    docked_.Forget();
    // The tray places a new icon soon after Wine docks it; the first check comes with the timer.
    ::SetTimer(TargetWindow(), kDockTimer, kDockCheckMs, nullptr);
}

void TTrayIcon::OnIconMessage(UINT mouseMsg) {
    // The second press of a quick pair comes as a double click: it is a press all the same (a
    // hide followed at once by a show must not lose the show).
    TMouseButton button;
    bool isDouble = false;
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
        default:
            return;
    }
    POINT pointer{};
    ::GetCursorPos(&pointer);
    TShiftState shift = CurrentShiftState();
    shift.Double = isDouble;
    if (OnMouseDown)
        OnMouseDown(this, button, shift, pointer.x, pointer.y);
}

LRESULT TTrayIcon::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == TaskbarCreatedMessage()) {
        OnTaskbarCreated();
        return 0;
    }
    // clang-format off
    switch (msg) {
        case CallbackMessage: OnIconMessage(LOWORD(lParam)); return 0;
        case WM_TIMER: if (wParam == kDockTimer && visible_) docked_.Repair(); return 0;
        default: return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    // clang-format on
}
