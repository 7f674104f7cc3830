#include "classlib/WinEventHook.h"

#include <map>

#include "classlib/Errors.h"
#include "classlib/WindowProcThunk.h"

namespace {

// The hooks of this thread by handle: the system's call carries no pointer of ours.
std::map<HWINEVENTHOOK, WinEventHook*>& Hooks() {
    static std::map<HWINEVENTHOOK, WinEventHook*> hooks;
    return hooks;
}

}  // namespace

// NOTE: out of context (WINEVENT_OUTOFCONTEXT) the callback runs in this process, on the thread that
// set the hook, which must pump messages; events of this process itself are left out
// (WINEVENT_SKIPOWNPROCESS) ("SetWinEventHook function",
// learn.microsoft.com/windows/win32/api/winuser/nf-winuser-setwineventhook).
WinEventHook::WinEventHook(DWORD event, Handler handler) : handler_(std::move(handler)) {
    hook_ = SetWinEventHook(event, event, /* hmodWinEventProc */ nullptr, &WinEventHook::Called, /* idProcess */ 0,
                            /* idThread */ 0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    if (hook_)
        Hooks()[hook_] = this;
}

WinEventHook::~WinEventHook() {
    if (!hook_)
        return;
    UnhookWinEvent(hook_);
    Hooks().erase(hook_);
}

void CALLBACK WinEventHook::Called(HWINEVENTHOOK hook, DWORD, HWND window, LONG object, LONG, DWORD, DWORD) noexcept {
    const auto found = Hooks().find(hook);
    if (found == Hooks().end() || !found->second->handler_)
        return;
    try {
        found->second->handler_(window, object);
    } catch (const std::exception& e) {
        classlib::detail::ReportException(e);
    } catch (...) {
        classlib::detail::ReportException(Exception(L"Unknown error"));
    }
}
