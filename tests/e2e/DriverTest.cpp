// The driver's own contract, on the test display without the program: the pattern is what a
// screenshot reads back, XTest moves the real pointer, and a Wine program is found by its
// window and process and ended by Kill.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <vector>

#include "DesktopPattern.h"
#include "PrefixProcesses.h"
#include "Screenshot.h"
#include "Wait.h"
#include "WindowSearch.h"
#include "WineProcess.h"
#include "XDisplay.h"
#include "XTestInput.h"

namespace e2e {
namespace {

TEST(E2eDriverPattern, EveryPixelOfLargeScreenHasItsOwnColourNeverBlackOrWhite) {
    std::vector<bool> seen(1u << 24);
    for (int y = 0; y < 2048; ++y) {
        for (int x = 0; x < 4096; ++x) {
            const std::uint32_t c = DesktopPatternColour(x, y);
            ASSERT_LE(c, 0xFFFFFFu);
            ASSERT_FALSE(seen[c]) << "colour of (" << x << ", " << y << ") repeats";
            seen[c] = true;
            ASSERT_NE(c, 0x000000u);
            if (x < 3840)  // blue reaches 0xFF only on the last tile column of a 4096-wide screen
                ASSERT_NE(c, 0xFFFFFFu);
        }
    }
}

TEST(E2eDriverDisplay, ScreenshotReadsBackThePaintedPattern) {
    XDisplay display;
    PaintDesktopPattern(display);
    const Screenshot shot = Screenshot::CaptureScreen(display);
    // Windows of Wine (its tray, from earlier tests on the same display) may cover parts.
    std::vector<Rect> covered;
    for (const auto& w : ListTitledWindows(display))
        if (w.Viewable)
            covered.push_back(w.Area);
    int compared = 0;
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            if (std::any_of(covered.begin(), covered.end(), [&](const Rect& r) { return r.Contains(Point{x, y}); }))
                continue;
            ++compared;
            ASSERT_EQ(shot.At(x, y), DesktopPatternColour(x, y)) << "at (" << x << ", " << y << ")";
        }
    }
    EXPECT_GT(compared, shot.Width() * shot.Height() / 2);

    const Rect part{100, 50, 30, 20};
    const Screenshot partShot = Screenshot::Capture(display, part);
    EXPECT_EQ(partShot.At(0, 0), DesktopPatternColour(100, 50));
    EXPECT_EQ(partShot.At(29, 19), DesktopPatternColour(129, 69));
}

TEST(E2eDriverDisplay, XTestMovesThePointer) {
    XDisplay display;
    const XTestInput input(display);
    const Rect screen = display.ScreenRect();
    for (const Point p : {Point{0, 0}, Point{17, 33}, screen.Centre(), Point{screen.Width - 1, screen.Height - 1}}) {
        input.MoveTo(p);
        EXPECT_EQ(input.PointerPosition(), p);
    }
}

// notepad ships with every Wine prefix: its window carries the Unix pid of the process we
// started, /proc finds that process in this prefix, and Kill ends it with its window.
TEST(E2eDriverWine, StartedProgramIsFoundByWindowAndPrefixAndKilled) {
    XDisplay display;
    auto notepad = WineProcess::Start(CurrentWinePrefix() + "/drive_c/windows/system32/notepad.exe");
    std::vector<TopLevelWindow> windows;
    ASSERT_TRUE(WaitUntil([&] {
        windows = FindWindows(display, "Untitled - Notepad", notepad.Pid());
        return !windows.empty();
    })) << "notepad's window did not appear";
    const auto processes = FindPrefixProcesses("notepad.exe");
    EXPECT_NE(std::find(processes.begin(), processes.end(), notepad.Pid()), processes.end());
    EXPECT_TRUE(notepad.IsRunning());

    notepad.Kill();
    EXPECT_FALSE(notepad.IsRunning());
    EXPECT_EQ(notepad.WaitForExit(std::chrono::milliseconds(0)), -SIGKILL);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowViewable(display, windows.front().Id); }));
    EXPECT_TRUE(WaitUntil([] { return FindPrefixProcesses("notepad.exe").empty(); }));
}

TEST(E2eDriverWine, ExitCodeOfWindowsProgramIsReported) {
    const std::string cmd = CurrentWinePrefix() + "/drive_c/windows/system32/cmd.exe";
    EXPECT_EQ(RunWine({cmd, "/c", "exit", "7"}), 7);
    EXPECT_EQ(RunWine({cmd, "/c", "exit", "0"}), 0);
}

// A program that dies of an unhandled exception ends, and not with exit code 0: a test that
// checks an exit code sees the crash (Wine's own crash handler would end it with 0).
TEST(E2eDriverWine, ACrashedProgramEndsWithAnExitCodeOtherThanZero) {
    EXPECT_NE(RunWine({QV_CRASH_EXE}, std::chrono::seconds(60)), 0);
}

}  // namespace
}  // namespace e2e
