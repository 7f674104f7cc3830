// The geometry on a desktop of several monitors: the one rule that keeps a rectangle where a
// monitor shows it, and each placement that uses it (the live source, both views' drags, the
// resize, "Fix Window size", the display change, the DPI change, the start), on desktops with a
// monitor at negative coordinates, a gap between monitors and monitors of unequal size. With one
// monitor at (0, 0) the other tests of the core hold unchanged.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "WindowAt.h"
#include "magnifier/DragFlags.h"
#include "magnifier/LensDrag.h"
#include "magnifier/LiveDrag.h"
#include "magnifier/ZoomAndSize.h"

// Failures name the rectangle's four values.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.Left << ", " << r.Top << ", " << r.Width << ", " << r.Height << "}";
}

namespace {

// The second rectangle is the area less 40 pixels at the bottom. The expected results below use
// the full area, so a placement that took the shorter one by mistake would show: the window fixed
// at y 1100 on the monitor ending at 1224 would come out 84 high instead of 124.
Monitor At(Rect area, bool primary = false, int dpi = kDesignDpi) {
    return Monitor{area, {area.Left, area.Top, area.Width, area.Height - 40}, dpi, primary};
}

// Two 1920 x 1080 side by side, the primary on the left: a band where both cover a window.
const Desktop kTwins{{0, 0, 3840, 1080}, {At({0, 0, 1920, 1080}, true), At({1920, 0, 1920, 1080})}};
// The primary 1920 x 1080, and left of it a smaller monitor at 150 % reaching lower: negative x,
// unequal heights, listed before the primary.
const Desktop kLeftLower{{-1280, 0, 3200, 1224},
                         {At({-1280, 200, 1280, 1024}, false, 144), At({0, 0, 1920, 1080}, true)}};
// A monitor above the primary: negative y.
const Desktop kAbove{{0, -900, 1920, 1980}, {At({0, 0, 1920, 1080}, true), At({0, -900, 1600, 900})}};
// Two 1280 x 800 with 120 pixels between them that no monitor shows (X can arrange heads so).
const Desktop kGap{{0, 0, 2680, 800}, {At({0, 0, 1280, 800}, true), At({1400, 0, 1280, 800})}};

// The rectangle is moved but not resized: the kept size equals the given one in these cases. When
// the monitors together cover the rectangle it stays; otherwise the monitor at the given point, or
// the nearest one, decides where it goes.
TEST(Desktop, KeepOnDesktop) {
    struct Case {
        const char* what;
        const Desktop& desktop;
        Rect r;
        Point at;
        // Past holds a rectangle that goes beyond an edge; AtOrPast also reports one that just
        // touches it. At x 3600 with width 240 the right side is 3840, the outer edge, so AtOrPast
        // gives heldX although the place does not change. At 1680 the right side is 1920, where
        // the next monitor begins, and nothing is held.
        EdgeRule rule;
        Rect kept;
        // Reported for each axis apart, so that a rectangle held at a side edge can still be free
        // vertically.
        bool heldX, heldY;
    };
    // For unequal heights the point (-50, 1100) picks the left monitor, which ends at x 0 and y
    // 1224, so a 240 square goes to 0 - 240 = -240 and 1224 - 240 = 984. A rectangle 1300 wide on
    // a monitor of 1280 cannot meet both edges; the right one wins, with 1280 - 1300 = -20 instead
    // of 0.
    const Case cases[] = {
        {"across the shared edge, both monitors cover it",
         kTwins,
         {1800, 100, 240, 240},
         {1900, 200},
         EdgeRule::Past,
         {1800, 100, 240, 240},
         false,
         false},
        {"past the second monitor's outer edge",
         kTwins,
         {3700, 100, 240, 240},
         {3800, 200},
         EdgeRule::Past,
         {3600, 100, 240, 240},
         true,
         false},
        {"reaching the outer edge, lens rule",
         kTwins,
         {3600, 100, 240, 240},
         {3700, 200},
         EdgeRule::AtOrPast,
         {3600, 100, 240, 240},
         true,
         false},
        {"reaching the shared edge, lens rule: the next monitor goes on",
         kTwins,
         {1680, 100, 240, 240},
         {1800, 200},
         EdgeRule::AtOrPast,
         {1680, 100, 240, 240},
         false,
         false},
        {"before the left monitor's left edge (negative x)",
         kLeftLower,
         {-1400, 300, 240, 240},
         {-1270, 400},
         EdgeRule::Past,
         {-1280, 300, 240, 240},
         true,
         false},
        {"across monitors of unequal height, partly where none shows it",
         kLeftLower,
         {-100, 1000, 240, 240},
         {-50, 1100},
         EdgeRule::Past,
         {-240, 984, 240, 240},
         true,
         true},
        {"above the upper monitor (negative y)",
         kAbove,
         {100, -1000, 240, 240},
         {200, -890},
         EdgeRule::Past,
         {100, -900, 240, 240},
         false,
         true},
        {"over a gap, the pointer left of it",
         kGap,
         {1200, 100, 240, 240},
         {1250, 200},
         EdgeRule::Past,
         {1040, 100, 240, 240},
         true,
         false},
        {"in a gap, the nearest monitor",
         kGap,
         {1290, 100, 100, 100},
         {1340, 150},
         EdgeRule::Past,
         {1400, 100, 100, 100},
         true,
         false},
        {"larger than the monitor: the far edge wins",
         kGap,
         {-10, 0, 1300, 200},
         {100, 100},
         EdgeRule::Past,
         {-20, 0, 1300, 200},
         true,
         false},
    };
    for (const Case& c : cases) {
        const KeptRect k = KeepOnDesktop(c.r, c.desktop, c.at, c.rule);
        EXPECT_EQ(k.Place, c.kept) << c.what;
        EXPECT_EQ(k.HeldX, c.heldX) << c.what;
        EXPECT_EQ(k.HeldY, c.heldY) << c.what;
    }
}

// Unlike a window, the source may not span two monitors. The pointer at x 1915 would centre it at
// 1855 to 1975, but it is pushed back to 1800, so that it ends at 1920; at 1925 it starts at 1920
// instead of 1865.
TEST(Desktop, LiveSourceStaysOnThePointersMonitor) {
    struct Case {
        const char* what;
        const Desktop& desktop;
        Point pointer;
        Rect source;
    };
    // Zoom 2 on 240 x 240: a source of 120 x 120.
    const Case cases[] = {
        {"left of the shared edge: the left monitor's picture", kTwins, {1915, 500}, {1800, 440, 120, 120}},
        {"right of it: the right monitor's picture", kTwins, {1925, 500}, {1920, 440, 120, 120}},
        {"top-left corner of a monitor at negative x", kLeftLower, {-1280, 200}, {-1280, 200, 120, 120}},
        {"bottom-right corner of it, beside the primary", kLeftLower, {-1, 1223}, {-120, 1104, 120, 120}},
        {"the primary's corner below the upper monitor", kAbove, {5, 3}, {0, 0, 120, 120}},
        {"the upper monitor's bottom edge", kAbove, {5, -3}, {0, -120, 120, 120}},
    };
    for (const Case& c : cases) {
        // The window stays at (0, 0), on the primary, throughout. A source on another monitor can
        // therefore only come from the pointer's position, not from the window's.
        auto s = WindowAt({0, 0, 240, 240}, 2, vmOutside);
        CentreSourceOnPoint(s, c.pointer.X, c.pointer.Y, c.desktop);
        EXPECT_EQ(s.Source(), c.source) << c.what;
    }
}

// A live drag to successive pointer positions in virtual-screen coordinates, each passed to the
// step in client coordinates of the window as it stands then, as the window's messages carry them.
struct LiveDragCase {
    const char* what;
    const Desktop& desktop;
    Rect window;
    TMouseButton button;
    Point press;  // client coordinates
    // Screen positions visited in order within one drag. The result after the last one is checked,
    // so earlier positions matter only through the state they leave behind.
    std::vector<Point> pointer;
    Rect after;
};

TEST(Desktop, LiveDragAcrossMonitors) {
    // In the first case the press is at screen x 1720, so 2020 moves the window by 300 to 1900,
    // and 3830 would take it to 3710, held at 3840 - 240 = 3600. In the first resize the press is
    // at x 1930, so 4000 asks for a width of 240 + 2070 = 2310, cut to 3840 - 1700 = 2140. The
    // window's top-left corner stays put in a resize.
    const LiveDragCase cases[] = {
        {"across the shared edge, then held at the far one",
         kTwins,
         {1600, 100, 240, 240},
         mbLeft,
         {120, 120},
         {{2020, 220}, {3830, 220}},
         {3600, 100, 240, 240}},
        {"onto a monitor at negative x, smoothly while both show it",
         kLeftLower,
         {100, 800, 240, 240},
         mbLeft,
         {120, 120},
         {{20, 920}},
         {-100, 800, 240, 240}},
        {"then down where only the left monitor goes on: wholly onto it",
         kLeftLower,
         {100, 800, 240, 240},
         mbLeft,
         {120, 120},
         {{20, 920}, {-20, 1100}},
         {-240, 980, 240, 240}},
        {"up onto the monitor above",
         kAbove,
         {100, 100, 240, 240},
         mbLeft,
         {120, 120},
         {{220, -500}},
         {100, -620, 240, 240}},
        {"over a gap: held, then onto the other monitor once the pointer is there",
         kGap,
         {1000, 100, 240, 240},
         mbLeft,
         {120, 120},
         {{1250, 220}, {1450, 220}},
         {1400, 100, 240, 240}},
        {"resize across the shared edge, then held at the far one",
         kTwins,
         {1700, 100, 240, 240},
         mbRight,
         {230, 230},
         {{2330, 430}, {4000, 430}},
         {1700, 100, 2140, 340}},
        {"resize held by the monitor the window is on",
         kLeftLower,
         {-400, 900, 240, 240},
         mbRight,
         {230, 230},
         {{100, 1330}},
         {-400, 900, 400, 324}},
    };
    for (const LiveDragCase& c : cases) {
        auto s = WindowAt(c.window, 2, vmOutside);
        LivePress(s, c.button, c.press.X, c.press.Y);
        // The client position has to be worked out step by step, because a move shifts the window
        // under the pointer: after the first step of the first case the window is at 1900, so
        // screen x 3830 is passed as 1930.
        for (const Point& p : c.pointer)
            LiveMouseMove(s, p.X - s.WindowLeft, p.Y - s.WindowTop, c.desktop);
        EXPECT_EQ(s.Window(), c.after) << c.what;
    }
}

// Window and source are kept on the desktop separately. While the window is free, the source lies
// under its middle: a window at 1900 has its centre at 2020 and the source starts at 2020 - 60 =
// 1960.
TEST(Desktop, LensDragAcrossMonitors) {
    struct Case {
        const char* what;
        const Desktop& desktop;
        Rect window;
        std::vector<Point> pointer;
        Rect after;
        Rect source;
    };
    // Pressed at the window's centre; zoom 2.
    const Case cases[] = {
        {"across the shared edge",
         kTwins,
         {1600, 100, 240, 240},
         {{2020, 220}},
         {1900, 100, 240, 240},
         {1960, 160, 120, 120}},
        {"then held at the far edge, the source going on inside it",
         kTwins,
         {1600, 100, 240, 240},
         {{2020, 220}, {3830, 220}},
         {3600, 100, 240, 240},
         {3720, 160, 120, 120}},
        {"at a monitor's edge at negative x",
         kLeftLower,
         {-1200, 300, 240, 240},
         {{-1270, 420}},
         {-1280, 300, 240, 240},
         {-1280, 360, 120, 120}},
    };
    for (const Case& c : cases) {
        auto s = WindowAt(c.window, 2, vmFreezed);
        LensPress(s, mbLeft, 120, 120);
        for (const Point& p : c.pointer)
            LensMouseMove(s, p.X - s.WindowLeft, p.Y - s.WindowTop, c.desktop);
        EXPECT_EQ(s.Window(), c.after) << c.what;
        EXPECT_EQ(s.Source(), c.source) << c.what;
    }
}

// The top-left corner stays and only the size changes. The cut at the edge wins over the minimum:
// at x 3700 only 3840 - 3700 = 140 pixels remain, so the width stays 140 while the height rises to
// 240. The shared edge at 1920 cuts nothing.
TEST(Desktop, FixWindowSizeIsCutByTheWindowsMonitor) {
    struct Case {
        const char* what;
        const Desktop& desktop;
        Rect window;
        Rect fixed;
    };
    const Case cases[] = {
        {"raised to the minimum across the shared edge", kTwins, {1800, 100, 140, 140}, {1800, 100, 240, 240}},
        {"raised to the minimum, cut at the far monitor's edge", kTwins, {3700, 100, 140, 140}, {3700, 100, 140, 240}},
        {"cut at a lower monitor's bottom at negative x", kLeftLower, {-1280, 1100, 100, 100}, {-1280, 1100, 240, 124}},
    };
    for (const Case& c : cases) {
        auto s = WindowAt(c.window, 2, vmOutside);
        FixWindowSize(s, c.desktop);
        EXPECT_EQ(s.Window(), c.fixed) << c.what;
    }
}

TEST(Desktop, DisplayChangeKeepsTheWindowWhereAMonitorShowsIt) {
    // One monitor at (0, 0). It is declared before the table because the cases hold references to
    // their desktops.
    const Desktop leftOnly{ScreenSize{1920, 1080}};
    struct Case {
        const char* what;
        const Desktop& desktop;
        Rect window;
        Rect kept;
    };
    // The size is kept unless it exceeds the monitor: a window 224 high at y 1000 moves up to 1080
    // - 224 = 856, while one 3840 wide is cut to 1920.
    const Case cases[] = {
        {"its monitor gone: wholly onto the nearest", leftOnly, {3000, 500, 240, 240}, {1680, 500, 240, 240}},
        {"across the shared edge of two that stay", kTwins, {1800, 100, 240, 240}, {1800, 100, 240, 240}},
        {"a monitor at negative x gone", leftOnly, {-1200, 1000, 240, 224}, {0, 856, 240, 224}},
        {"larger than the monitor left: cut to it", leftOnly, {0, 0, 3840, 1080}, {0, 0, 1920, 1080}},
        {"on a monitor at negative x that stays", kLeftLower, {-1200, 1000, 240, 224}, {-1200, 1000, 240, 224}},
    };
    for (const Case& c : cases) {
        auto s = WindowAt(c.window, 2, vmOutside);
        KeepWindowOnScreen(s, c.desktop);
        EXPECT_EQ(s.Window(), c.kept) << c.what;
        // The drag anchors must name the window's new place, also where the window did not have to
        // move; stale ones would still describe the place on the old desktop.
        EXPECT_EQ(s.DownLeft, c.kept.Left) << c.what;
        EXPECT_EQ(s.DownTop, c.kept.Top) << c.what;
    }
}

TEST(Desktop, DpiChangeKeepsTheSuggestionOnItsMonitor) {
    struct Case {
        const char* what;
        Rect suggested;
        Rect window;
    };
    // The left monitor is at 144 DPI: a minimum of 360.
    const Case cases[] = {
        {"on the left monitor, raised to the minimum", {-600, 500, 300, 300}, {-600, 500, 360, 360}},
        {"reaching past its left edge: kept on it, not moved to the primary",
         {-1300, 500, 360, 360},
         {-1280, 500, 360, 360}},
    };
    for (const Case& c : cases) {
        // The window starts on the primary at 240 x 240, so both the place and the monitor in the
        // result have to come from the suggested rectangle and not from where the window was.
        auto s = WindowAt({100, 100, 240, 240}, 2, vmOutside);
        ApplyDpi(s, 144, c.suggested, kLeftLower);
        EXPECT_EQ(s.Window(), c.window) << c.what;
    }
}

// The virtual screen taken as the monitors' bounding rectangle: the desktops above, and the three
// arrangements Wine 8 reported for two Xinerama heads (their SM_*VIRTUALSCREEN as measured).
TEST(Desktop, TheVirtualScreenHoldsEveryMonitorAndNoMore) {
    struct Case {
        const char* what;
        std::vector<Monitor> monitors;
        Rect virtualScreen;
    };
    // The result spans the outermost edges, including areas no monitor shows. With the second head
    // above, the right side is the larger of 1280 and 128 + 1024 = 1152, and the height is 768 +
    // 800 = 1568. An empty list gives an all-zero rectangle.
    const Case cases[] = {
        {"side by side", kTwins.Monitors, kTwins.Virtual},
        {"left and lower, listed first", kLeftLower.Monitors, kLeftLower.Virtual},
        {"above", kAbove.Monitors, kAbove.Virtual},
        {"a gap between them", kGap.Monitors, kGap.Virtual},
        {"Wine: the second on the left",
         {At({0, 0, 1280, 800}, true), At({-1024, 0, 1024, 768})},
         {-1024, 0, 2304, 800}},
        {"Wine: the second above", {At({0, 0, 1280, 800}, true), At({128, -768, 1024, 768})}, {0, -768, 1280, 1568}},
        {"Wine: the second larger, right", {At({0, 0, 1024, 768}, true), At({1024, 0, 1280, 800})}, {0, 0, 2304, 800}},
        {"one monitor", {At({0, 0, 1280, 800}, true)}, {0, 0, 1280, 800}},
        {"none", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundingRect(c.monitors), c.virtualScreen) << c.what;
}

// The window's right side meets the primary's: 1920 - 240 = 1680, and at 144 DPI 1920 - 360 =
// 1560. The second call reuses the state, so what the first one left there must not influence the
// result.
TEST(Desktop, StartsAtThePrimarysTopRightCorner) {
    MagnifierState s;
    SetCreationDefaults(s, kLeftLower);
    EXPECT_EQ(s.Window(), (Rect{1680, 0, 240, 240})) << "the primary is listed second";
    SetCreationDefaults(s, kAbove, 144);
    EXPECT_EQ(s.Window(), (Rect{1560, 0, 360, 360}));
}

}  // namespace
