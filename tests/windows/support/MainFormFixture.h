// A fixture that makes the real main window in the test's own process, as the program does at
// start (definition, then creation), and destroys it afterwards. Tests call its handlers
// directly and read the surfaces' pixels. The window stays hidden unless a test shows it.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TestPlatform.h"
#include "app/Unit1.h"
#include "classlib/Application.h"

class MainFormFixture : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    TMainForm& Form() { return *MainForm; }
    MagnifierState& State() { return MainForm->State; }
    // The operations the window was made with; tests change the screen and the cursor here.
    TestSurfaceOps& Platform() { return *platform_; }
    // What the window asked the shell to open.
    RecordingShellOpener& Shell() { return *shell_; }

    // Fills the whole of Snapshot with pixel(x, y) as 0x00RRGGBB.
    void FillSnapshot(const std::function<std::uint32_t(int x, int y)>& pixel);
    // Pixel of a surface as 0x00RRGGBB (alpha dropped).
    static std::uint32_t PixelAt(TBitmap& surface, int x, int y);
    std::uint32_t OutputAt(int x, int y) { return PixelAt(*Form().Rendering().Output(), x, y); }
    std::uint32_t SnapshotAt(int x, int y) { return PixelAt(*Form().Rendering().Snapshot(), x, y); }
    // Dispatches queued messages (timer ticks, deferred releases).
    static void Pump();
    friend void PumpFor(int);

    // Errors that reached the application's error handler.
    std::vector<std::wstring> errors;
    // The notification area of the window's tray icon; a fixture may give another before SetUp.
    NotifyIconRequest notifyIcon = ShellNotifyIcon;

  private:
    TestSurfaceOps* platform_ = nullptr;
    RecordingShellOpener* shell_ = nullptr;
};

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
