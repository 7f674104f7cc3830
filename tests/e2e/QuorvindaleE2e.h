// The fixture of the end-to-end tests: the real Quorvindale.exe under Wine on the test's own X
// display, over a known desktop pattern, driven with real X input and checked on real pictures
// of the screen.
//
// Each test starts the program itself (StartApp), usually once; teardown ends every instance
// that is still running and checks that no Quorvindale.exe of this prefix is left, so the next
// test finds no single-instance mutex held.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DesktopPattern.h"
#include "Geometry.h"
#include "LiveFrameExpectation.h"
#include "Screenshot.h"
#include "Wait.h"
#include "WindowSearch.h"
#include "WineProcess.h"
#include "XDisplay.h"
#include "XTestInput.h"

namespace e2e {

class QuorvindaleE2e : public testing::Test {
  protected:
    static constexpr std::string_view kExeName = "Quorvindale.exe";
    static constexpr std::string_view kMainWindowTitle = "Quorvindale";

    // Paints the desktop pattern, puts the pointer at the screen centre and clears a Windows
    // version override that an interrupted run may have left in the prefix.
    void SetUp() override;
    // Ends every instance still running and checks that none is left.
    void TearDown() override;

    // Starts one more instance of the program; the first one started is App().
    WineProcess& StartApp();
    WineProcess& App(std::size_t index = 0) { return apps_.at(index); }
    // Starts the first instance and waits until its main window is mapped and shows a picture.
    // Fails the test (fatally, so use ASSERT_NO_FATAL_FAILURE) when it does not.
    void StartAppAndWaitForMainWindow();

    // A viewable window titled title, of process pid if pid != 0, once it appears.
    std::optional<TopLevelWindow> WaitForWindow(std::string_view title,
                                                long pid = 0,
                                                std::chrono::milliseconds timeout = kDefaultDeadline);
    // Whether the window is gone (destroyed or unmapped) before the deadline.
    bool WaitForWindowGone(::Window window, std::chrono::milliseconds timeout = kDefaultDeadline);
    // Whether the X input focus is on window or on a window inside it.
    bool HasInputFocus(::Window window) const;
    // Answers a message box with Return, as a user does, once the box has the keyboard.
    void AnswerMessageBox(const TopLevelWindow& box);
    // The viewable main window of an instance, if it has one now.
    std::optional<TopLevelWindow> MainWindow(const WineProcess& app);
    // Asks an instance's main window to close, as a window manager's close button would; adds a
    // failure when it has none.
    void CloseMainWindow(const WineProcess& app);
    // Area of App()'s main window on the screen; adds a failure and returns an empty rectangle
    // when there is none.
    Rect AppWindowRect();
    // Exit code of an instance once it has ended; nullopt if it still runs after the deadline.
    std::optional<int> ExitCode(WineProcess& app, std::chrono::milliseconds timeout = kDefaultDeadline) {
        return app.WaitForExit(timeout);
    }
    std::optional<int> ExitCode() { return ExitCode(App()); }

    // The window at start: 240 x 240 in the top-right corner of the primary monitor.
    static constexpr int kStartSize = 240;
    Rect TopRightWindow() const {
        const Rect primary = Primary();
        return {primary.Right() - kStartSize, primary.Top, kStartSize, kStartSize};
    }

    // The live frame for the pointer at p at the given zoom over screen (the monitor under the
    // pointer unless given), every other window on the display counted as hiding the pattern.
    LiveFrame FrameFor(Point p, const Rect& window, int zoom = 2, std::optional<Rect> screen = {});
    // Waits until the window shows that live frame (with the cursor drawn in when withCursor);
    // reports what differs, with the pictures written for diagnosis, when it does not.
    FrameComparison ExpectLiveFrame(Point p,
                                    const Rect& window,
                                    int zoom = 2,
                                    std::string_view what = "live",
                                    std::optional<Rect> screen = {},
                                    bool withCursor = false);
    // Moves the pointer to p first.
    FrameComparison ExpectLiveAt(Point p,
                                 const Rect& window,
                                 int zoom,
                                 std::string_view what,
                                 std::optional<Rect> screen = {}) {
        MoveTo(p);
        return ExpectLiveFrame(p, window, zoom, what, screen);
    }
    // Even a thin pointer shape changes dozens of source pixels, each shown as four.
    static constexpr int kCursorPixels = 40;

    // The whole X screen; with several monitors it holds them all, in X coordinates (Wine puts
    // the primary's top-left corner at 0,0, so Windows coordinates are these less Primary()'s).
    Rect Screen() const { return display_.ScreenRect(); }
    std::vector<Rect> Monitors() const { return display_.Monitors(); }
    Rect Primary() const { return Monitors().front(); }
    // The monitor that shows p, or the nearest one.
    Rect MonitorAt(Point p) const;
    Screenshot Shot() const { return Screenshot::CaptureScreen(display_); }
    Screenshot Shot(const Rect& area) const { return Screenshot::Capture(display_, area); }

    void MoveTo(Point p) const { input_.MoveTo(p); }
    void Click(Point p, Button button = Button::Left) const { input_.Click(p, button); }
    void Drag(Point from, Point to, Button button = Button::Left) const { input_.Drag(from, to, button); }
    void Wheel(Point p, int notches) const { input_.Wheel(p, notches); }
    void Key(KeySym key) const { input_.Key(key); }

    // Waits until App()'s main window stands at expected; reports where it is when it does not.
    void ExpectWindowAt(const Rect& expected, std::string_view what);

    // Writes a picture into the artifact folder under the current test's name; returns the path
    // for the failure message.
    std::string SaveForDiagnosis(const Screenshot& shot, std::string_view what) const;

    XDisplay display_;
    XTestInput input_{display_};
    // The cursor's size on this screen (LiveFrame::CursorReach).
    int cursorReach_ = 32;

  private:
    std::deque<WineProcess> apps_;  // a deque keeps references to earlier instances valid
};

}  // namespace e2e
