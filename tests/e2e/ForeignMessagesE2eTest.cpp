// Another program on the same desktop, buggy or hostile, posting and sending messages to the
// magnifier (post_messages.exe, a Windows program of the tests' own): messages whose parameters
// should carry the system's pointers, with values that point nowhere; thousands of random messages;
// presses whose release never comes. The program must run on, its window where and as large as it
// was and its picture still following the pointer, and a press without a release must leave no
// drag going.
// NOTE: under Wine a program that crashes prints "wine: Unhandled page fault" to its standard error;
// with Wine's crash debugger it was not ended and its layered window kept its last picture
// (docs/platform-notes.md; the harness now turns that debugger off, so a crash ends it), so each
// test reads the program's standard error, checks that it runs, and that the picture still
// changes with the pointer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "MenuScreen.h"
#include "WineTraceFile.h"

namespace e2e {
namespace {

constexpr auto kNothingHappensWatch = 1500ms;
// Long enough for the program to take every message posted before it and draw frames after them.
constexpr auto kMessagesTaken = 1000ms;

class ForeignMessages : public MenuScreenE2e {
  protected:
    // Starts the program with its standard error in a file of the test's own.
    void StartWatched() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::filesystem::create_directories(QV_E2E_ARTIFACT_DIR);
        stderr_.emplace(
            std::string(QV_E2E_ARTIFACT_DIR) + "/" + info->test_suite_name() + "." + info->name() + "-stderr.log",
            "-all");
        Start();
        stderr_->Restore();
    }

    // Runs post_messages.exe against the main window; fails the test when it found none.
    void PostFromAnotherProgram(const std::vector<std::string>& args) {
        std::vector<std::string> command = {QV_POST_MESSAGES_EXE, std::string(kMainWindowTitle)};
        command.insert(command.end(), args.begin(), args.end());
        ASSERT_EQ(RunWine(command, 60s), 0) << "post_messages.exe found no window titled Quorvindale";
        std::this_thread::sleep_for(kMessagesTaken);
    }

    // The program runs on, unharmed: no crash reported, the window where and as it was, and its
    // picture following the pointer to two places.
    void ExpectUnharmed(const Rect& window) {
        const std::string printed = stderr_->Text();
        EXPECT_EQ(printed.find("Unhandled"), std::string::npos) << "the program crashed:\n" << printed;
        ASSERT_TRUE(App().IsRunning()) << "the program has ended:\n" << printed;
        EXPECT_TRUE(IsWindowViewable(display_, main_));
        EXPECT_EQ(WindowArea(display_, main_).value_or(Rect{}), window);
        ExpectLiveAt({300, 400}, window, 2, "after-messages");
        ExpectLiveAt({900, 600}, window, 2, "after-messages-moved");
    }

    std::optional<WineTraceFile> stderr_;
};

// Every message the program's windows handle whose parameters carry a pointer or a function
// (WM_DPICHANGED, WM_NOTIFY, WM_TIMER, the application window's release of a form), and those that
// carry handles, posted to every window of the program with values that point nowhere, and
// WM_DPICHANGED sent with such values: nothing changes, nothing crashes. Before the program took
// such messages only as the system delivers them, the first posted WM_DPICHANGED crashed it.
TEST_F(ForeignMessages, PointerMessagesPostedAndSentByAnotherProgramChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(StartWatched());
    const Rect window = AppWindowRect();
    ASSERT_NO_FATAL_FAILURE(PostFromAnotherProgram({"pointers"}));
    ExpectUnharmed(window);
}

// Thousands of random messages below WM_USER with random parameters (not those that close, hide or
// drive the program as a user would), then the pointer-carrying ones: the program runs on, live.
TEST_F(ForeignMessages, RandomMessagesFromAnotherProgramLeaveItRunningAndLive) {
    ASSERT_NO_FATAL_FAILURE(StartWatched());
    const Rect window = AppWindowRect();
    ASSERT_NO_FATAL_FAILURE(PostFromAnotherProgram({"random", "31", "4000"}));
    ExpectUnharmed(window);
}

// A right press and a left press posted by another program, with no release, then real moves with
// no button held over the window: no resize, no move, no menu. Before the program
// ended such a drag at the first move without its button, every later move resized the window.
// Then real drags work as before: the right button resizes and the left one moves the window.
TEST_F(ForeignMessages, PressesWithoutAReleaseLeaveNoDragGoingAndRealDragsStillWork) {
    ASSERT_NO_FATAL_FAILURE(StartWatched());
    const Rect window = AppWindowRect();
    const auto menusBefore = Menus();
    MoveTo(OnWindow());
    ASSERT_NO_FATAL_FAILURE(PostFromAnotherProgram({"presses"}));
    // Over the window, right of and below the press: Wine sees no move over another client's window
    // or the bare root, where no button holds the X pointer.
    const Point press = OnWindow();
    for (const Point p :
         {Point{press.X + 40, press.Y + 60}, Point{press.X + 120, press.Y + 100}, Point{press.X + 60, press.Y + 115}}) {
        MoveTo(p);
        std::this_thread::sleep_for(100ms);
    }
    std::this_thread::sleep_for(kMessagesTaken);
    EXPECT_EQ(WindowArea(display_, main_).value_or(Rect{}), window) << "a move without a button dragged the window";
    const auto menu = WaitForNewMenu(menusBefore, kNothingHappensWatch);
    EXPECT_FALSE(menu) << "a menu opened at " << menu.value_or(MenuWindow{}).Area;
    ExpectUnharmed(window);

    const Point from{window.Left + 60, window.Top + 150};
    Drag(from, {from.X, from.Y + 40}, Button::Right);
    const Rect resized{window.Left, window.Top, window.Width, window.Height + 40};
    EXPECT_TRUE(WaitUntil([&] { return WindowArea(display_, main_) == resized; }))
        << "a real right drag did not resize: window at " << WindowArea(display_, main_).value_or(Rect{});
    Drag(from, {from.X - 200, from.Y + 100});
    const Rect moved{resized.Left - 200, resized.Top + 100, resized.Width, resized.Height};
    EXPECT_TRUE(WaitUntil([&] { return WindowArea(display_, main_) == moved; }))
        << "a real left drag did not move: window at " << WindowArea(display_, main_).value_or(Rect{});
    EXPECT_FALSE(WaitForNewMenu(menusBefore, kNothingHappensWatch)) << "a drag opened the menu";
}

}  // namespace
}  // namespace e2e
