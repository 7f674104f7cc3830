#include "classlib/KeyboardActivity.h"

#include "classlib/Handles.h"

namespace classlib {

namespace {
// The time the hook of this thread writes (one hook a thread: the system's call carries no pointer
// of ours).
thread_local std::atomic<std::uint64_t>* keyTime = nullptr;
}  // namespace

// NOTE: a WH_KEYBOARD_LL hook is called "every time a new keyboard input event is about to be
// posted into a thread input queue", for every thread of the desktop, "in the context of the thread
// that installed it ... by sending a message to the thread that installed the hook. Therefore, the
// thread that installed the hook must have a message loop", and it must return within the
// LowLevelHooksTimeout, or the key is passed on without it and, on Windows 7 and later, the hook is
// removed ("LowLevelKeyboardProc function", learn.microsoft.com/windows/win32/winmsg/lowlevelkeyboardproc;
// "SetWindowsHookExW function"). Hence a thread that does nothing else.
KeyboardActivity::KeyboardActivity() : started_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (!started_)
        return;
    thread_ = ::CreateThread(nullptr, 0, &KeyboardActivity::Run, this, 0, &threadId_);
    if (thread_)
        ::WaitForSingleObject(started_, INFINITE);
    ::CloseHandle(started_);
    started_ = nullptr;
}

KeyboardActivity::~KeyboardActivity() {
    if (!thread_)
        return;
    ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    ::WaitForSingleObject(thread_, INFINITE);
    ::CloseHandle(thread_);
}

DWORD WINAPI KeyboardActivity::Run(void* param) {
    auto* self = static_cast<KeyboardActivity*>(param);
    // The thread's message queue exists from here on, so the owner's WM_QUIT cannot be lost.
    MSG msg;
    ::PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    keyTime = &self->lastKeyMs_;
    const UniqueHook hook(::SetWindowsHookExW(WH_KEYBOARD_LL, &KeyboardActivity::Called, ::GetModuleHandleW(nullptr),
                                              /* dwThreadId: every thread */ 0));
    self->hooked_ = static_cast<bool>(hook);
    ::SetEvent(self->started_);
    if (!hook)
        return 0;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
        ::DispatchMessageW(&msg);
    return 0;
}

LRESULT CALLBACK KeyboardActivity::Called(int code, WPARAM message, LPARAM key) noexcept {
    if (code == HC_ACTION && keyTime)
        keyTime->store(::GetTickCount64(), std::memory_order_relaxed);
    return ::CallNextHookEx(nullptr, code, message, key);
}

}  // namespace classlib
