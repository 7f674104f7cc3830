// The main window on a desktop of several monitors, given by the test double of the platform:
// monitors added and removed by a display change (the window's monitor gone, another primary), a
// change of the monitors that no message announces though the virtual screen keeps its size, and a
// WM_DPICHANGED whose suggested rectangle lies on another monitor than the primary.
#include <windows.h>

#include "AppFixture.h"

namespace {

Monitor At(Rect area, bool primary = false, int dpi = kDesignDpi) {
    return Monitor{area, area, dpi, primary};
}

// The primary 1280 x 800, a second 1024 x 768 right of it.
const Desktop kPrimaryAndRight{{0, 0, 2304, 800}, {At({0, 0, 1280, 800}, true), At({1280, 0, 1024, 768})}};
// The primary alone.
const Desktop kPrimaryOnly{ScreenSize{1280, 800}};
// The second monitor made the primary: the old primary now lies left of it, at negative x.
const Desktop kRightIsPrimary{{-1280, 0, 2304, 800}, {At({-1280, 0, 1280, 800}), At({0, 0, 1024, 768}, true)}};
// The primary and, left of it, one at 150 %.
const Desktop kLeftAt150{{-1280, 0, 2560, 800}, {At({-1280, 0, 1280, 800}, false, 144), At({0, 0, 1280, 800}, true)}};

class MonitorsTest : public AppFixture {
  protected:
    // The desktop given to the program, announced as a display change.
    void ChangeDesktop(const Desktop& desktop) {
        Platform().Monitors = desktop;
        SendMessageW(Form().Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(desktop.Virtual.Width, desktop.Virtual.Height));
    }
    void SendDpiChanged(int dpi, RECT suggested) {
        SendMessageW(Form().Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }
};

TEST_F(MonitorsTest, AWindowWhoseMonitorIsGoneMovesWhollyOntoTheNearestAndStaysShown) {
    for (const TViewModes view : {vmOutside, vmFreezed}) {
        SCOPED_TRACE(view == vmOutside ? "live" : "lens");
        ChangeDesktop(kPrimaryAndRight);
        ChooseView(view);
        Form().Show();
        DragWindowTo(1900, 500);
        ASSERT_EQ(Platform().Snapshot()->Width(), 2304) << "the desktop's picture holds both monitors";

        ChangeDesktop(kPrimaryOnly);
        EXPECT_EQ(WindowPlace(), (Rect{1040, 500, 240, 240})) << "the window itself was not moved there";
        EXPECT_TRUE(Form().Visible()) << "a shown window comes back shown";
        EXPECT_EQ(Platform().Snapshot()->Width(), 1280);
        EXPECT_EQ(CheckedIn(8), std::vector<int>{view == vmOutside ? 1 : 0});
        Form().Hide();
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(MonitorsTest, AnotherPrimaryMovesTheCoordinatesAndTheWindowIsKeptWhereAMonitorShowsIt) {
    ChangeDesktop(kPrimaryAndRight);
    Form().Show();
    DragWindowTo(1500, 100);
    // The same two monitors, the right one now the primary: the coordinates begin at x = -1280,
    // and x = 1500 lies beyond every monitor; the nearest takes the window, wholly.
    ChangeDesktop(kRightIsPrimary);
    EXPECT_EQ(WindowPlace(), (Rect{784, 100, 240, 240}));
    EXPECT_TRUE(Form().Visible());
    EXPECT_EQ(Platform().Snapshot()->Width(), 2304);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MonitorsTest, AnUnannouncedChangeOfTheMonitorsIsFollowedThoughTheSizeStays) {
    ChangeDesktop(kPrimaryAndRight);
    Form().Show();
    DragWindowTo(1400, 500);
    const int messages = Platform().ScreenChanges;
    // The second monitor at another resolution: the virtual screen keeps its size (the primary is
    // as tall as before), the window no longer fits where it is.
    Desktop lower = kPrimaryAndRight;
    lower.Monitors[1].Area.Height = 600;
    Platform().Monitors = lower;
    PumpFor(300);
    EXPECT_EQ(Platform().ScreenChanges, messages) << "no WM_DISPLAYCHANGE is sent here";
    EXPECT_EQ(WindowPlace(), (Rect{1400, 360, 240, 240})) << "not kept on the monitor of its new size";
    EXPECT_TRUE(Form().Visible());
    EXPECT_TRUE(frameTimer.Running());
    EXPECT_TRUE(errors.empty());
}

// In both views: the window at the rectangle, drawn there once.
TEST_F(MonitorsTest, ASuggestedRectangleOnAnotherMonitorIsKeptThereAndDrawnOnce) {
    ChangeDesktop(kLeftAt150);
    struct Case {
        const char* what;
        RECT suggested;
        Rect window;
    };
    const Case cases[] = {
        {"wholly on the left monitor", {-1000, 100, -640, 460}, {-1000, 100, 360, 360}},
        {"reaching past its left edge: kept on it, not thrown onto the primary",
         {-1300, 100, -940, 460},
         {-1280, 100, 360, 360}},
    };
    for (const TViewModes view : {vmOutside, vmFreezed}) {
        SCOPED_TRACE(view == vmOutside ? "live" : "lens");
        ChooseView(view);
        Form().Show();
        for (const Case& c : cases) {
            const int stretches = Platform().Stretches;
            const int updates = Platform().LayeredUpdates;
            SendDpiChanged(144, c.suggested);
            EXPECT_EQ(Platform().Stretches - stretches, 1) << c.what << ": not rendered once";
            EXPECT_EQ(Platform().LayeredUpdates - updates, 1) << c.what << ": not presented once";
            EXPECT_EQ(WindowPlace(), c.window) << c.what;
            EXPECT_EQ(SmallestSizeAResizeLeaves(), 360) << c.what;
        }
        SendDpiChanged(96, RECT{0, 0, 240, 240});
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
