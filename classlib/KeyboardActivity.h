// When a key last went down or up on the desktop, whichever program has the focus: a low-level
// keyboard hook on a thread of its own, which takes the time of each key and nothing else, so that
// no program's keys wait for this program's frames. The hook and its thread end with the owner.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

namespace classlib {

class KeyboardActivity {
  public:
    // Without a hook (a false owner) when the system refuses the thread or the hook.
    KeyboardActivity();
    ~KeyboardActivity();
    KeyboardActivity(const KeyboardActivity&) = delete;
    KeyboardActivity& operator=(const KeyboardActivity&) = delete;

    explicit operator bool() const { return hooked_; }

    // GetTickCount64 when the last key went down or up; 0 before the first.
    std::uint64_t LastKeyMs() const { return lastKeyMs_.load(std::memory_order_relaxed); }

  private:
    static DWORD WINAPI Run(void* self);
    static LRESULT CALLBACK Called(int code, WPARAM message, LPARAM key) noexcept;

    std::atomic<std::uint64_t> lastKeyMs_{0};
    bool hooked_ = false;
    HANDLE started_ = nullptr;
    HANDLE thread_ = nullptr;
    DWORD threadId_ = 0;
};

}  // namespace classlib
