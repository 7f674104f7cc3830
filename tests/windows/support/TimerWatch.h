// Watches the program's window-message timers (the class layer's TTimer, on a window of the class
// "QvTimer") as the platform sees them, for the life of the object: the period of the last
// SetTimer and whether the timer runs (set and not killed since). Only one timer of that class may
// exist while it watches; timers of other windows, and thread timers, pass unwatched.
#pragma once

#include <windows.h>

#include <string>

#include "ImportHook.h"

class TimerWatch {
  public:
    TimerWatch()
        : set_("user32.dll", "SetTimer", reinterpret_cast<void*>(&Set)),
          kill_("user32.dll", "KillTimer", reinterpret_cast<void*>(&Kill)) {
        active_ = this;
    }
    ~TimerWatch() { active_ = nullptr; }
    TimerWatch(const TimerWatch&) = delete;
    TimerWatch& operator=(const TimerWatch&) = delete;

    bool Installed() const { return set_.Installed() && kill_.Installed(); }
    bool Running() const { return running_; }
    // The period of the last start, in milliseconds; 0 before the first.
    UINT Period() const { return period_; }

  private:
    static bool Watched(HWND hwnd) {
        wchar_t name[16]{};
        return hwnd && GetClassNameW(hwnd, name, 16) > 0 && std::wstring(name) == L"QvTimer";
    }
    static UINT_PTR WINAPI Set(HWND hwnd, UINT_PTR id, UINT period, TIMERPROC proc) {
        const UINT_PTR result = reinterpret_cast<decltype(&SetTimer)>(active_->set_.Original())(hwnd, id, period, proc);
        if (result && Watched(hwnd)) {
            active_->running_ = true;
            active_->period_ = period;
        }
        return result;
    }
    static BOOL WINAPI Kill(HWND hwnd, UINT_PTR id) {
        if (Watched(hwnd))
            active_->running_ = false;
        return reinterpret_cast<decltype(&KillTimer)>(active_->kill_.Original())(hwnd, id);
    }

    inline static TimerWatch* active_ = nullptr;
    ImportHook set_;
    ImportHook kill_;
    bool running_ = false;
    UINT period_ = 0;
};
