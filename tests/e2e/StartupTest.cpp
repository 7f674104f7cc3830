// Start-up of the program as a user sees it: start and end, the magnifier window in the
// top-right corner showing the magnified region around the pointer, and the two refusals
// (a second instance, a Windows older than 2000), each a message box that ends the process with
// exit code 0.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

#include "LiveFrameExpectation.h"
#include "PrefixProcesses.h"
#include "QuorvindaleE2e.h"
#include "WindowsVersion.h"

namespace e2e {
namespace {

constexpr std::string_view kSecondInstanceCaption = "Quorvindale v8";
constexpr std::string_view kVersionRefusalCaption = "Quorvindale";

// The program runs until its main window is closed (as a window manager's close button asks),
// and then ends with exit code 0.
TEST_F(QuorvindaleE2e, ClosingTheMainWindowEndsWithExitCodeZero) {
    ASSERT_NO_FATAL_FAILURE(StartAppAndWaitForMainWindow());
    CloseMainWindow(App());
    EXPECT_EQ(ExitCode(), 0);
}

// Tests of the running program's start-up.
class MainWindowStartup : public QuorvindaleE2e {};

struct PointerCase {
    const char* Name;
    Point (*Where)(const Rect& screen);
};

class LiveViewAtStart : public MainWindowStartup, public testing::WithParamInterface<PointerCase> {};

// The window appears at (ScreenWidth - 240, 0), 240 x 240, and its first frames show the region
// around the pointer at zoom 2: centred on it in the middle of the screen, moved onto the screen
// near a corner, and black (the window's own area) when the pointer is over the window.
TEST_P(LiveViewAtStart, WindowAtTopRightShowsRegionAroundPointerMagnified) {
    const Point pointer = GetParam().Where(Screen());
    MoveTo(pointer);
    ASSERT_NO_FATAL_FAILURE(StartAppAndWaitForMainWindow());
    const Rect window = AppWindowRect();
    EXPECT_EQ(window, TopRightWindow());
    ASSERT_TRUE(Screen().Contains(window)) << window;
    // Under the window manager, yet no frame, title bar or taskbar entry: not in its hands.
    const auto main = MainWindow(App());
    ASSERT_TRUE(main);
    EXPECT_FALSE(IsHandledByWindowManager(display_, main->Id));
    ExpectLiveFrame(pointer, window);
}

INSTANTIATE_TEST_SUITE_P(Pointer,
                         LiveViewAtStart,
                         testing::Values(PointerCase{"ScreenCentre", [](const Rect& s) { return s.Centre(); }},
                                         PointerCase{"NearBottomLeftCorner",
                                                     [](const Rect& s) {
                                                         return Point{5, s.Height - 5};
                                                     }},
                                         PointerCase{"OverWindowNearTopRight",
                                                     [](const Rect& s) {
                                                         return Point{s.Width - 10, 10};
                                                     }}),
                         [](const testing::TestParamInfo<PointerCase>& info) { return std::string(info.param.Name); });

// NOTE: under Wine the program's cursor query finds no cursor until the pointer has been over
// one of the program's own windows (Wine keeps a cursor per thread, set by WM_SETCURSOR), and none
// it can read once another program has the focus; the program then draws the standard arrow. The
// pointer visits the magnifier first, so the cursor drawn afterwards is usually the window's hand
// pointer.
TEST_F(MainWindowStartup, LiveViewDrawsTheCursorAtThePointer) {
    ASSERT_NO_FATAL_FAILURE(StartAppAndWaitForMainWindow());
    const Rect window = AppWindowRect();
    MoveTo(window.Centre());
    // Over its own window the picture is black inside the frame (the source lies wholly in the
    // window's own area), but for the cursor once the program has one: a 32 x 32 image at most,
    // each pixel shown as four, drawn over the black.
    const Rect inner{window.Left + 1, window.Top + 1, window.Width - 2, window.Height - 2};
    long drawn = 0;
    EXPECT_TRUE(WaitUntil([&] {
        const Screenshot shot = Shot(inner);
        drawn = std::count_if(shot.Pixels().begin(), shot.Pixels().end(), [](std::uint32_t p) { return p != 0; });
        return drawn >= kCursorPixels && drawn <= 4 * 32 * 32;
    })) << drawn
        << " pixels drawn over the black of the window: " << SaveForDiagnosis(Shot(window), "over-window");
    const Point pointer = Screen().Centre();
    MoveTo(pointer);
    ExpectLiveFrame(pointer, window, 2, "cursor", {}, /*withCursor=*/true);
}

TEST_F(MainWindowStartup, SecondInstanceShowsMessageBoxAndExitsWhileFirstRunsOn) {
    ASSERT_NO_FATAL_FAILURE(StartAppAndWaitForMainWindow());
    WineProcess& second = StartApp();
    const auto box = WaitForWindow(kSecondInstanceCaption, second.Pid());
    ASSERT_TRUE(box) << "no message box captioned \"Quorvindale v8\"";
    EXPECT_FALSE(MainWindow(second)) << "the second instance created a main window";
    EXPECT_TRUE(second.IsRunning()) << "the box must wait for the user";

    AnswerMessageBox(*box);
    EXPECT_EQ(ExitCode(second), 0);
    EXPECT_TRUE(WaitForWindowGone(box->Id));

    EXPECT_TRUE(App().IsRunning());
    EXPECT_EQ(AppWindowRect(), TopRightWindow());
    // Still live: it follows the pointer to a new place.
    const Point pointer{Screen().Width / 4, Screen().Height * 3 / 4};
    MoveTo(pointer);
    ExpectLiveFrame(pointer, TopRightWindow());
}

TEST_F(MainWindowStartup, KilledInstanceDoesNotBlockTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(StartAppAndWaitForMainWindow());
    const auto first = MainWindow(App());
    ASSERT_TRUE(first);
    App().Kill();  // while it owns the single-instance mutex
    KillPrefixProcesses(kExeName);
    ASSERT_TRUE(WaitForWindowGone(first->Id));

    WineProcess& next = StartApp();
    const auto window = WaitForWindow(kMainWindowTitle, next.Pid());
    ASSERT_TRUE(window) << "the next start showed no main window";
    EXPECT_EQ(window->Area, TopRightWindow());
    EXPECT_TRUE(FindWindows(display_, kSecondInstanceCaption).empty());
    EXPECT_TRUE(next.IsRunning());
}

// The message box's own texts (its message and its button), sorted, read by a Windows program in
// the same prefix; empty when no visible box has that caption.
std::vector<std::string> MessageBoxTexts(std::string_view caption) {
    std::vector<std::string> texts;
    const std::string command = "wine '" + std::string(QV_WINDOW_TEXTS_EXE) + "' '" + std::string(caption) + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return texts;
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
        output += buffer;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            texts.push_back(line);
    // In a known order, whatever the order of the box's controls.
    std::sort(texts.begin(), texts.end());
    return texts;
}

struct VersionCase {
    const char* Name;
    const char* WineVersion;  // the per-program Version value Wine takes
    bool Refused;
};

class WindowsVersionBoundary : public MainWindowStartup, public testing::WithParamInterface<VersionCase> {};

// The oldest Windows the program runs on is 2000 (5.0). Every older one, the newest of them (Me,
// 4.90) included, gets a message box with the exact text, and the program ends with exit code 0
// once it is closed, without a main window; 2000 itself runs.
TEST_P(WindowsVersionBoundary, OlderThanWindows2000IsRefusedWithTheMessage) {
    const WindowsVersionOverride version(std::string(kExeName), GetParam().WineVersion);
    WineProcess& app = StartApp();
    if (!GetParam().Refused) {
        const auto window = WaitForWindow(kMainWindowTitle, app.Pid());
        ASSERT_TRUE(window) << "no main window; the program " << (app.IsRunning() ? "runs" : "has ended");
        EXPECT_EQ(window->Area, TopRightWindow());
        EXPECT_TRUE(MessageBoxTexts(kVersionRefusalCaption).empty()) << "a refusal was shown as well";
        ExpectLiveFrame(Screen().Centre(), TopRightWindow());
        return;
    }
    const auto box = WaitForWindow(kVersionRefusalCaption, app.Pid());
    ASSERT_TRUE(box) << "no message box captioned \"Quorvindale\"";
    EXPECT_NE(box->Area, TopRightWindow()) << "the magnifier window appeared instead of the message box";
    const std::vector<std::string> expected = {"OK", "The Windows 2000/XP operating systems or above is required!"};
    std::vector<std::string> texts;
    WaitUntil(
        [&] {
            texts = MessageBoxTexts(kVersionRefusalCaption);
            return texts == expected;
        },
        5s);
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(app.IsRunning()) << "the box must wait for the user";

    AnswerMessageBox(*box);
    EXPECT_EQ(ExitCode(app), 0);
    EXPECT_TRUE(FindWindows(display_, std::string(kMainWindowTitle), app.Pid()).empty());
}

INSTANTIATE_TEST_SUITE_P(Version,
                         WindowsVersionBoundary,
                         testing::Values(VersionCase{"WindowsNT4", "nt40", true},
                                         VersionCase{"WindowsMe", "winme", true},
                                         VersionCase{"Windows2000", "win2k", false}),
                         [](const testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.Name); });

// The version is checked before the single-instance guard: an old Windows gets the version
// message even while another instance runs.
TEST_F(MainWindowStartup, VersionCheckComesBeforeTheInstanceCheck) {
    ASSERT_NO_FATAL_FAILURE(StartAppAndWaitForMainWindow());
    // The first instance has already passed its version check.
    const WindowsVersionOverride nt40(std::string(kExeName), "nt40");
    WineProcess& second = StartApp();
    const auto box = WaitForWindow(kVersionRefusalCaption, second.Pid());
    ASSERT_TRUE(box) << "no message box captioned \"Quorvindale\"";
    EXPECT_TRUE(FindWindows(display_, kSecondInstanceCaption).empty());

    AnswerMessageBox(*box);
    EXPECT_EQ(ExitCode(second), 0);
    EXPECT_TRUE(App().IsRunning());
}

}  // namespace
}  // namespace e2e
