// An owner of one out-of-context event hook (SetWinEventHook ... UnhookWinEvent): the system calls
// the handler on this thread, between its messages, for every event of that number that another
// process raises. The hook is given back when the owner goes; it stays where it was made (the
// system's call finds it by its handle).
#pragma once

#include <windows.h>

#include <functional>

class WinEventHook {
  public:
    // The window and the object the event is about (OBJID_CARET, OBJID_CLIENT...).
    using Handler = std::function<void(HWND window, LONG object)>;

    // No hook (a false owner) when the system refuses it.
    WinEventHook(DWORD event, Handler handler);
    ~WinEventHook();
    WinEventHook(const WinEventHook&) = delete;
    WinEventHook& operator=(const WinEventHook&) = delete;

    explicit operator bool() const { return hook_ != nullptr; }

  private:
    static void CALLBACK
    Called(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child, DWORD thread, DWORD time) noexcept;

    Handler handler_;
    HWINEVENTHOOK hook_ = nullptr;
};
