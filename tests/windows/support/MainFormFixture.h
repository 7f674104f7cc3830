// A fixture that makes the real main window in the test's own process, as the program does at
// start (definition, then creation), and destroys it afterwards. Tests drive it through its menu
// items and window messages, and read what it shows: the window itself, its menu, and the surfaces'
// pixels and what was drawn on them through the test double of the platform. The window stays
// hidden unless a test shows it.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ColourWindow.h"
#include "SurfacePixels.h"
#include "TestPlatform.h"
#include "app/MainForm.h"
#include "classlib/Application.h"
#include "commands/MenuModel.h"

// The top-level item of the main window's popup menu with that component name ("Hide1"), and the
// item of a view under "View Modes".
inline TMenuItem& MenuItemOf(TMainForm& form, std::string_view name) {
    return *form.PopupMenu->Items()->Items(MenuPosition(name));
}
inline TMenuItem& ViewMenuItemOf(TMainForm& form, TViewModes view) {
    return *MenuItemOf(form, "ViewModes1").Items(view == vmFreezed ? 0 : 1);
}

// The window's tray icon as the notification area sees it: what the window asked of it.
struct TrayRecord {
    bool Asked = false;     // an add was asked for, and no delete since
    bool Held = false;      // the notification area took the last add (or the modify standing for one)
    std::wstring Tip;       // the last tooltip handed over
    HWND Window = nullptr;  // where the shell sends the icon's mouse messages
    UINT CallbackMessage = 0;
};

class MainFormFixture : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    TMainForm& Form() { return *MainForm; }
    // The operations the window was made with; tests change the screen and the cursor here.
    TestSurfaceOps& Platform() { return *platform_; }
    // What the window asked the shell to open.
    RecordingShellOpener& Shell() { return *shell_; }
    // What the window asked of the notification area (through notifyIcon).
    const TrayRecord& Tray() const { return tray_; }
    // A mouse message on the tray icon (WM_LBUTTONDOWN...), as the shell reports it, with the
    // pointer at `at`.
    void TrayMouse(UINT mouseMessage, POINT at);

    // Fills the whole of Snapshot with pixel(x, y) as 0x00RRGGBB.
    void FillSnapshot(const std::function<std::uint32_t(int x, int y)>& pixel) {
        FillSurface(*Platform().Snapshot(), pixel);
    }
    // A pixel of the window's picture or of the desktop's, as 0x00RRGGBB; one outside the surface
    // (or of a surface not made) fails the test and reads as kNoPixel, so that a fault that leaves
    // a surface smaller than a test expects costs that test, not the test program.
    std::uint32_t OutputAt(int x, int y) { return PixelOf(Platform().Output(), "Output", x, y); }
    std::uint32_t SnapshotAt(int x, int y) { return PixelOf(Platform().Snapshot(), "Snapshot", x, y); }
    static constexpr std::uint32_t kNoPixel = 0xFF000000u;
    // Dispatches queued messages (timer ticks, deferred releases).
    static void Pump();

    // Errors that reached the application's error handler.
    std::vector<std::wstring> errors;
    // The notification area of the window's tray icon; a fixture may give another before SetUp.
    NotifyIconRequest notifyIcon = ShellNotifyIcon;

  private:
    static std::uint32_t PixelOf(TBitmap* surface, const char* name, int x, int y);

    TestSurfaceOps* platform_ = nullptr;
    RecordingShellOpener* shell_ = nullptr;
    TrayRecord tray_;
};
