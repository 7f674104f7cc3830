#include "StrayMenuGuard.h"

#include <string>
#include <utility>

#include "MenuOpenHook.h"

namespace {

std::string ClassOf(HWND hwnd) {
    char name[64]{};
    GetClassNameA(hwnd, name, sizeof(name));
    return name;
}

}  // namespace

StrayMenuGuard::StrayMenuGuard(std::function<void(const std::string& what)> report) {
    report_ = std::move(report);
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &CallWndProc, nullptr, GetCurrentThreadId());
}

StrayMenuGuard::~StrayMenuGuard() {
    if (hook_)
        UnhookWindowsHookEx(hook_);
    report_ = nullptr;
}

LRESULT CALLBACK StrayMenuGuard::CallWndProc(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_ENTERMENULOOP && !MenuOpenHook::Waiting()) {
        if (report_)
            report_("a menu opened where none was expected (its owner is a window of class " + ClassOf(message->hwnd) +
                    "); it was closed");
        // A thread timer runs inside the menu's own loop, once the menu is up.
        SetTimer(nullptr, 0, 10, &CloseWhenShown);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK StrayMenuGuard::CloseWhenShown(HWND, UINT, UINT_PTR id, DWORD) {
    const HWND menuWindow = FindWindowW(L"#32768", nullptr);
    if (!menuWindow || !IsWindowVisible(menuWindow))
        return;  // not up yet: the next tick looks again
    KillTimer(nullptr, id);
    EndMenu();
}
