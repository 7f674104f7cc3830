// Runs a test's code each time a popup menu of this thread starts, as the menu's owner is told
// (WM_ENTERMENULOOP, sent before the menu's own message loop runs): what the test posts then, keys
// or a thread timer, reaches the open menu. One hook at a time; it ends with the object. A menu
// that opens while none is waiting fails the test and is closed (StrayMenuGuard, run by every
// Windows test program).
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

class MenuOpenHook {
  public:
    // onOpen gets the menu's owner window.
    explicit MenuOpenHook(std::function<void(HWND owner)> onOpen) : onOpen_(std::move(onOpen)) {
        active_ = this;
        hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &CallWndProc, nullptr, GetCurrentThreadId());
    }
    ~MenuOpenHook() {
        UnhookWindowsHookEx(hook_);
        active_ = nullptr;
    }
    MenuOpenHook(const MenuOpenHook&) = delete;
    MenuOpenHook& operator=(const MenuOpenHook&) = delete;

    // Whether a test waits for a menu now.
    static bool Waiting() { return active_ != nullptr; }

  private:
    static LRESULT CALLBACK CallWndProc(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && active_ && message->message == WM_ENTERMENULOOP)
            active_->onOpen_(message->hwnd);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    inline static MenuOpenHook* active_ = nullptr;
    std::function<void(HWND)> onOpen_;
    HHOOK hook_ = nullptr;
};
