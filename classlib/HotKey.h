// An owner of one system-wide hot key of a window (RegisterHotKey ... UnregisterHotKey): while it is
// held, the key combination reaches the window as WM_HOTKEY with the owner's id, whichever program
// has the focus. A combination that another program (or the system) already holds is not taken:
// the owner then holds nothing, and says so.
#pragma once

#include <windows.h>

class HotKey {
  public:
    // modifiers: MOD_CONTROL, MOD_SHIFT... (MOD_NOREPEAT is added); key: a virtual-key code.
    HotKey(HWND window, int id, UINT modifiers, UINT key) noexcept;
    ~HotKey();
    HotKey(HotKey&& other) noexcept;
    HotKey& operator=(HotKey&& other) noexcept;
    HotKey(const HotKey&) = delete;
    HotKey& operator=(const HotKey&) = delete;

    bool Held() const { return window_ != nullptr; }

  private:
    void Release() noexcept;

    HWND window_ = nullptr;  // set while the key is held
    int id_ = 0;
};
