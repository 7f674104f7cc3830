// The program on a screen scaled above 100 %, as the Wine prefix's LogPixels sets it (the harness's
// --dpi, which also tells the test in QV_DPI; each scale has a prefix of its own). The program is
// per-monitor DPI aware: the picture stays in physical pixels (each screen pixel shown as zoom x
// zoom pixels around the pointer) while what is given for 96 DPI grows with the scale: the window
// starts and stays at least 240 x 240 scaled (360 at 144 DPI, 480 at 192), and the About card's
// fonts, margins and window grow together, so its texts fit inside it.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "AboutCard.h"
#include "MenuScreen.h"
#include "QuorvindaleE2e.h"

namespace e2e {
namespace {

// The scale the harness set the prefix to; 0 when it was given none.
int PrefixDpi() {
    const char* value = std::getenv("QV_DPI");
    return value ? std::atoi(value) : 0;
}

// A length given for 96 DPI on this screen, to the nearest pixel.
int Scaled(int pixels) {
    return (pixels * PrefixDpi() + 48) / 96;
}

// The client area of the visible window of that title, on the screen, read by a Windows program
// in the same prefix (the frame and caption around it have the sizes of the scale).
std::optional<Rect> ClientArea(std::string_view title) {
    const std::string command = "wine '" + std::string(QV_WINDOW_CLIENT_EXE) + "' '" + std::string(title) + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return std::nullopt;
    Rect area;
    if (std::fscanf(pipe.get(), "%d %d %d %d", &area.Left, &area.Top, &area.Width, &area.Height) != 4)
        return std::nullopt;
    return area;
}

class HighDpiE2e : public QuorvindaleE2e {
  protected:
    void SetUp() override {
        // Without a scale of its own the prefix is at 96 DPI, where these tests would prove nothing.
        ASSERT_GT(PrefixDpi(), 96) << "run through the harness with --dpi (QV_DPI is not set)";
        QuorvindaleE2e::SetUp();
        size_ = Scaled(240);
        // The cursor may be drawn as large as the system's icon size of the scale (Wine's
        // SM_CXICON: 48 at 144 DPI, 32 at 96).
        cursorReach_ = Scaled(32);
    }

    Rect StartWindow() const { return {Screen().Width - size_, 0, size_, size_}; }

    int size_ = 240;
};

// The window appears in the top-right corner at 240 x 240 scaled, and its live frames show the
// screen pixel-exact around the pointer at zoom 2: in the middle of the screen, near a corner and
// over the window itself (its own area black with its outline).
TEST_F(HighDpiE2e, StartsTopRightAtTheScaledSizeAndShowsThePointersSurroundingsPixelExact) {
    std::cout << "screen scale: " << PrefixDpi() << " DPI, start size " << size_ << std::endl;
    const Point centre = Screen().Centre();
    MoveTo(centre);
    ASSERT_NO_FATAL_FAILURE(StartAppAndWaitForMainWindow());
    const Rect window = StartWindow();
    ExpectWindowAt(window, "at-start");
    ASSERT_TRUE(Screen().Contains(window));
    ExpectLiveFrame(centre, window, 2, "centre");
    ExpectLiveAt({5, Screen().Height - 5}, window, 2, "near-bottom-left-corner");
    ExpectLiveAt({window.Left - size_ / 8, size_ / 2}, window, 2, "reaching-into-the-window");
}

// A right drag grows the window; one that pulls it far below the minimum leaves it at 240 x 240
// scaled (not at 240 x 240 pixels), still showing the live picture exactly.
TEST_F(HighDpiE2e, ARightDragKeepsTheScaledMinimum) {
    ASSERT_NO_FATAL_FAILURE(StartAppAndWaitForMainWindow());
    const Rect start = StartWindow();
    ExpectWindowAt(start, "at-start");

    // Moved to the left half with a left drag, grabbed 60 pixels inside its left edge.
    const Rect moved{100, 150, size_, size_};
    Drag({start.Left + 60, 60}, {moved.Left + 60, moved.Top + 60}, Button::Left);
    ExpectWindowAt(moved, "after-left-drag");

    // Pulled by (+100, +60) at its bottom-right corner.
    const Rect bigger{moved.Left, moved.Top, size_ + 100, size_ + 60};
    Drag({moved.Right() - 20, moved.Bottom() - 20}, {moved.Right() + 80, moved.Bottom() + 40}, Button::Right);
    ExpectWindowAt(bigger, "after-growing");

    // Pushed far up and to the left: held at the scaled minimum in both directions.
    const Rect smallest{moved.Left, moved.Top, size_, size_};
    Drag({bigger.Right() - 20, bigger.Bottom() - 20}, {bigger.Left + 10, bigger.Top + 10}, Button::Right);
    ExpectWindowAt(smallest, "after-shrinking-below-the-minimum");
    ExpectLiveAt({smallest.Right() + size_ / 8, smallest.Top + size_ / 2}, smallest, 2, "after-shrinking");
}

// "About" from the menu opens the card with its fonts, margins, icons and window scaled: every
// text inside the window, the wider one ending at the scaled right margin and the lower one at the
// scaled bottom margin (a picture of its client area).
TEST_F(HighDpiE2e, AboutTextsFitInsideItsWindow) {
    ASSERT_NO_FATAL_FAILURE(StartAppAndWaitForMainWindow());
    const Rect window = StartWindow();
    ExpectWindowAt(window, "at-start");
    const auto before = MenuWindows(display_, App().Pid());
    Click({window.Left + 20, window.Top + 20}, Button::Right);
    std::optional<MenuWindow> menu;
    ASSERT_TRUE(WaitUntil([&] {
        for (const MenuWindow& m : MenuWindows(display_, App().Pid()))
            if (std::none_of(before.begin(), before.end(), [&](const MenuWindow& b) { return b.Id == m.Id; }))
                menu = m;
        return menu.has_value();
    })) << "no menu opened: "
        << SaveForDiagnosis(Shot(), "no-menu");
    // Up from none chosen: Exit, then (past the separator) WWW, then About; once the menu has
    // drawn itself and takes keys.
    std::this_thread::sleep_for(500ms);
    for (int i = 0; i < 3; ++i)
        Key(XK_Up);
    Key(XK_Return);
    EXPECT_TRUE(WaitForWindowGone(menu->Id));

    const auto about = WaitForWindow("About", App().Pid());
    ASSERT_TRUE(about) << "no window titled \"About\": " << SaveForDiagnosis(Shot(), "screen");
    const std::optional<Rect> area = ClientArea("About");
    ASSERT_TRUE(area) << "the About window's client area could not be read";
    EXPECT_TRUE(about->Area.Contains(*area)) << "client " << *area << " outside the window " << about->Area;
    EXPECT_TRUE(Screen().Contains(about->Area)) << about->Area;
    std::string faults;
    WaitUntil([&] {
        faults = AboutFaults(Shot(*area), PrefixDpi());
        return faults.empty();
    });
    EXPECT_EQ(faults, "") << SaveForDiagnosis(Shot(about->Area), "about");
    std::cout << "About: window " << about->Area << ", client " << *area << std::endl;
}

}  // namespace
}  // namespace e2e
