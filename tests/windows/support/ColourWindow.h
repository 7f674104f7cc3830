// What tests that capture the real screen need: a window of one colour shown on it, message pumps
// that let the display server and timers catch up, and the two orders of a colour's bytes.
#pragma once

#include <windows.h>

#include <cstdint>

// Dispatches the queued messages (timer ticks, deferred releases).
void PumpMessages();
// Dispatches messages for a while (lets the display server and timers catch up).
void PumpFor(int milliseconds);

// A plain top-level window of one colour, for tests that capture the real screen: it shows on
// the screen while it lives.
class ColourWindow {
  public:
    ColourWindow(RECT bounds, COLORREF colour);
    ~ColourWindow();
    ColourWindow(const ColourWindow&) = delete;
    ColourWindow& operator=(const ColourWindow&) = delete;
    HWND Handle() const { return hwnd_; }

  private:
    HWND hwnd_ = nullptr;
    HBRUSH brush_ = nullptr;
};

// 0x00BBGGRR (COLORREF) <-> 0x00RRGGBB (DIB pixel).
constexpr std::uint32_t RgbOfColorRef(std::uint32_t c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr std::uint32_t ColorRefOfRgb(std::uint32_t p) {
    return RgbOfColorRef(p);
}
