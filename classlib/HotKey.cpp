#include "classlib/HotKey.h"

#include <utility>

// NOTE: RegisterHotKey fails when the combination is already registered, by this or another program
// (ERROR_HOTKEY_ALREADY_REGISTERED), and MOD_NOREPEAT keeps a key held down from sending WM_HOTKEY
// again and again ("RegisterHotKey function",
// learn.microsoft.com/windows/win32/api/winuser/nf-winuser-registerhotkey).
HotKey::HotKey(HWND window, int id, UINT modifiers, UINT key) noexcept : id_(id) {
    if (window && RegisterHotKey(window, id, modifiers | MOD_NOREPEAT, key))
        window_ = window;
}

HotKey::~HotKey() {
    Release();
}

HotKey::HotKey(HotKey&& other) noexcept : window_(std::exchange(other.window_, nullptr)), id_(other.id_) {}

HotKey& HotKey::operator=(HotKey&& other) noexcept {
    if (this != &other) {
        Release();
        window_ = std::exchange(other.window_, nullptr);
        id_ = other.id_;
    }
    return *this;
}

void HotKey::Release() noexcept {
    if (window_)
        UnregisterHotKey(std::exchange(window_, nullptr), id_);
}
