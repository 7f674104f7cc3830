// The ticks of the program's window-message timers (the class layer's TTimer: a message-only
// window of the class "QvTimer" that gets WM_TIMER), reached the way the platform reaches them.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

// This thread's timer window, or none while no timer of the program has run yet. Only one
// timer of the program may exist on the thread (other processes' timers are passed over).
inline HWND ThisThreadsTimerWindow() {
    for (HWND w = FindWindowExW(HWND_MESSAGE, nullptr, L"QvTimer", nullptr); w;
         w = FindWindowExW(HWND_MESSAGE, w, L"QvTimer", nullptr)) {
        if (GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId())
            return w;
    }
    return nullptr;
}

// One tick delivered now, as the message the system posts when the period has passed; the timer
// handles it as it handles every tick (a stopped timer lets it go). False when there is no timer
// window to deliver it to.
inline bool DeliverTimerTick() {
    const HWND timer = ThisThreadsTimerWindow();
    if (!timer)
        return false;
    SendMessageW(timer, WM_TIMER, 1, 0);
    return true;
}

// While it lives, every WM_TIMER that this thread takes from its queue for a timer window of the
// program is seen as it is taken (a WH_GETMESSAGE hook): onTick runs for it and, if asked, the
// tick is swallowed (turned into WM_NULL, which a hook may do: "GetMsgProc callback function").
class TimerTickHook {
  public:
    explicit TimerTickHook(std::function<void()> onTick, bool swallow = false)
        : onTick_(std::move(onTick)), swallow_(swallow) {
        active_ = this;
        hook_ = SetWindowsHookExW(WH_GETMESSAGE, &GetMsgProc, nullptr, GetCurrentThreadId());
    }
    ~TimerTickHook() {
        UnhookWindowsHookEx(hook_);
        active_ = nullptr;
    }
    TimerTickHook(const TimerTickHook&) = delete;
    TimerTickHook& operator=(const TimerTickHook&) = delete;

    bool Installed() const { return hook_ != nullptr; }

  private:
    static bool IsTimerWindow(HWND hwnd) {
        wchar_t name[16]{};
        return hwnd && GetClassNameW(hwnd, name, 16) > 0 && lstrcmpW(name, L"QvTimer") == 0;
    }
    static LRESULT CALLBACK GetMsgProc(int code, WPARAM wParam, LPARAM lParam) {
        auto* message = reinterpret_cast<MSG*>(lParam);
        // A peek that leaves the message in the queue sees it again when it is taken.
        if (code == HC_ACTION && wParam == PM_REMOVE && active_ && message->message == WM_TIMER &&
            IsTimerWindow(message->hwnd)) {
            active_->onTick_();
            if (active_->swallow_)
                message->message = WM_NULL;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    inline static TimerTickHook* active_ = nullptr;
    std::function<void()> onTick_;
    bool swallow_;
    HHOOK hook_ = nullptr;
};
