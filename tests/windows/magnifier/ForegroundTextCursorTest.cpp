// What the live view may follow of the program in front: with the desktop window itself in front
// (under Wine that is so whenever a program that is not Wine's, say a Linux program's window, took
// the focus) there is no program's text cursor or focused control, and no place is given: the
// desktop window covers the whole primary monitor, and its middle is nothing the user looks at.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "magnifier/TextCursorWatch_win.h"

namespace {

using namespace std::chrono_literals;

// Whether the foreground window is `window` before the deadline (the system makes another
// thread's window the foreground through that thread's message queue).
bool BecomesForeground(HWND window) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (GetForegroundWindow() != window) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

TEST(ForegroundTextCursorTest, TheDesktopWindowInFrontGivesNoPlace) {
    const HWND desktop = GetDesktopWindow();
    ASSERT_TRUE(SetForegroundWindow(desktop));
    ASSERT_TRUE(BecomesForeground(desktop)) << "the desktop window did not come to the front";

    EXPECT_EQ(ForegroundTextCursor(), std::nullopt);
    // Both ways of watching: with the caret's moves reported, and reading again at frames.
    for (const bool caretMovesReported : {true, false}) {
        TextCursorWatch watch(caretMovesReported);
        EXPECT_EQ(watch.Place(), std::nullopt) << "caret moves reported: " << caretMovesReported;
    }
}

}  // namespace
