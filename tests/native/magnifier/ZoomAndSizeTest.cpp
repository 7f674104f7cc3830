// Zoom, the wheel, "Fix Window size" and the display-change placement.
#include <gtest/gtest.h>

#include "RowName.h"

#include <vector>

#include "WindowAt.h"
#include "base/WheelAccumulator.h"
#include "magnifier/ZoomAndSize.h"

namespace {

constexpr ScreenSize kScreen{1280, 800};

// The source is the window's size divided by the zoom, rounded down, and half of what is left over
// goes before it. For 250 at zoom 3 that is 83, and (250 - 83) / 2 = 83 puts the left edge at 100
// + 83 = 183. Halving the two sizes separately would give 125 - 41 = 84, one pixel off.
TEST(ApplyZoom, SourceResizedAndCentredOnTheWindow) {
    struct Case {
        Rect window;
        std::int32_t zoom;
        Rect source;
    };
    const Case cases[] = {
        {{100, 0, 250, 250}, 3, {183, 83, 83, 83}},
        {{300, 200, 240, 260}, 1, {300, 200, 240, 260}},  // "1x": the source is the window
        {{1040, 0, 240, 240}, 12, {1150, 110, 20, 20}},
    };
    for (const auto& c : cases) {
        auto s = WindowAt(c.window, 2);
        ApplyZoom(s, c.zoom);
        EXPECT_EQ(s.ZoomFactor, c.zoom);
        EXPECT_EQ(s.Source(), c.source) << "zoom " << c.zoom;
        // A zoom changes only what is shown, so the window must keep its place and size.
        EXPECT_EQ(s.Window(), c.window);
    }
}

// Turning down raises the zoom and turning up lowers it, within 1 to 12. At either end the target
// is empty instead of the same zoom again, so a caller can tell that there is nothing to apply.
TEST(Wheel, StepsByOneAndStopsAtTheEnds) {
    struct Case {
        std::int32_t zoom;
        WheelDirection direction;
        std::optional<std::int32_t> target;
    };
    const Case cases[] = {
        {2, WheelDirection::Down, 3}, {11, WheelDirection::Down, 12},        {12, WheelDirection::Down, std::nullopt},
        {2, WheelDirection::Up, 1},   {1, WheelDirection::Up, std::nullopt}, {12, WheelDirection::Up, 11},
        {1, WheelDirection::Down, 2},
    };
    for (const auto& c : cases) {
        auto s = WindowAt({0, 0, 240, 240}, c.zoom);
        EXPECT_EQ(WheelZoomTarget(s, c.direction), c.target)
            << "zoom " << c.zoom << (c.direction == WheelDirection::Down ? " down" : " up");
    }
}

// Whether the wheel holds that part-notch, as its next deltas show: topped up to one unit short
// of a notch it completes none, and the next unit completes one.
bool HoldsPartNotch(WheelAccumulator wheel, int remainder) {
    // The wheel is taken by value, so this probing leaves the caller's own untouched. With 50
    // held, 69 more makes 119 and no notch, and one more makes 120 and a notch; a wheel holding
    // any other part-notch fails one of the two checks.
    return wheel.Add(WheelAccumulator::kNotch - 1 - remainder) == 0 && wheel.Add(1) == 1;
}

TEST(WheelAccumulator, WholeNotchesWithTheRemainderKept) {
    struct Case {
        const char* what;
        std::vector<int> deltas;
        std::vector<int> notches;
        int remainder;
    };
    // Deltas add up with their sign and a turn back does not clear what is held. For 200, -100,
    // -100: 200 gives one notch and leaves 80, then -20 is held, then -120 gives one notch the
    // other way and leaves nothing.
    const Case cases[] = {
        {"one notch away", {120}, {1}, 0},
        {"two halves", {60, 60}, {0, 1}, 0},
        {"two notches at once", {240}, {2}, 0},
        {"one notch toward the user", {-120}, {-1}, 0},
        {"a turn back cancels the part-notch", {60, -60, -60, -60}, {0, 0, 0, -1}, 0},
        {"three quarters at a time", {90, 90, 90, 90}, {0, 1, 1, 1}, 0},
        {"over a notch, then back", {200, -100, -100}, {1, 0, -1}, 0},
        {"part-notch left over", {-30, 150, 50}, {0, 1, 0}, 50},
    };
    for (const auto& c : cases) {
        WheelAccumulator wheel;
        std::vector<int> got;
        for (const int delta : c.deltas)
            got.push_back(wheel.Add(delta));
        EXPECT_EQ(got, c.notches) << c.what;
        // The notches alone would not show a lost remainder: a last delta of 50 gives 0 whether or
        // not it is kept.
        EXPECT_TRUE(HoldsPartNotch(wheel, c.remainder)) << c.what << ": not holding " << c.remainder;
    }
}

struct FixCase {
    const char* what;
    Rect window;
    std::int32_t zoom;
    Rect fixed;   // the window afterwards
    Rect source;  // centred on it: the middle of the window, a zoom-th of its size
};

class FixWindowSizeTable : public testing::TestWithParam<FixCase> {};

// The order matters: each side is rounded down to a multiple of the zoom, raised to 240 if
// smaller, then cut at the screen's edge. 240 at zoom 7 rounds to 238 and is raised back to 240,
// which is no multiple of 7. 200 at left 1100 is raised to 240, would end at 1340, and is cut to
// 1280 - 1100 = 180, which stays under the minimum.
TEST_P(FixWindowSizeTable, RoundedRaisedAndCut) {
    const auto& c = GetParam();
    auto s = WindowAt(c.window, c.zoom);
    // Values that no case could produce, so that a write to these drag anchors would show.
    s.DownX = 11;
    s.DownLeft = 12;
    s.DownWidth = 13;
    FixWindowSize(s, kScreen);
    EXPECT_EQ(s.Window(), c.fixed) << c.what;
    EXPECT_EQ(s.Source(), c.source) << c.what;
    EXPECT_EQ(s.DownX, 11);
    EXPECT_EQ(s.DownLeft, 12);
    EXPECT_EQ(s.DownWidth, 13);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    FixWindowSizeTable,
    testing::Values(FixCase{"250 at zoom 3", {100, 0, 250, 250}, 3, {100, 0, 249, 249}, {183, 83, 83, 83}},
                    FixCase{"240 at zoom 7 stays", {100, 0, 240, 240}, 7, {100, 0, 240, 240}, {203, 103, 34, 34}},
                    FixCase{"zoom 1 changes nothing", {100, 0, 257, 301}, 1, {100, 0, 257, 301}, {100, 0, 257, 301}},
                    FixCase{"each side on its own", {100, 0, 500, 301}, 12, {100, 0, 492, 300}, {325, 137, 41, 25}},
                    FixCase{"raised to 240 past the edge, then cut",
                            {1100, 600, 200, 200},
                            2,
                            {1100, 600, 180, 200},
                            {1145, 650, 90, 100}},
                    // Reaching the edge exactly gives the same size whether or not it counts as a cut: one
                    // pixel past it shows where the cut starts.
                    FixCase{"one past the edge is cut by one",
                            {1041, 560, 240, 240},
                            7,
                            {1041, 560, 239, 240},
                            {1143, 663, 34, 34}},
                    FixCase{"cut at the edge", {1040, 560, 245, 245}, 11, {1040, 560, 240, 240}, {1149, 669, 21, 21}}),
    RowName<FixCase>);

TEST(KeepWindowOnScreen, MovedOntoTheScreenAndCutToItWhenLarger) {
    struct Case {
        const char* what;
        Rect window;
        ScreenSize screen;
        std::int32_t left, top, width, height;
    };
    // The size is cut to the screen first, then the corner is moved just far enough: 1040 becomes
    // 1024 - 240 = 784. A window wider than the screen ends at left 0, and an axis that already
    // fits is left alone, as the top of 100 in "wider only".
    const Case cases[] = {
        {"at the right edge, smaller screen", {1040, 0, 240, 240}, {1024, 768}, 784, 0, 240, 240},
        {"already inside", {100, 100, 240, 240}, {1024, 768}, 100, 100, 240, 240},
        {"one past the corner", {785, 529, 240, 240}, {1024, 768}, 784, 528, 240, 240},
        {"exactly the screen's size", {0, 0, 1024, 768}, {1024, 768}, 0, 0, 1024, 768},
        {"negative edges", {-20, -5, 240, 240}, {1024, 768}, 0, 0, 240, 240},
        {"larger than the new screen", {100, 100, 1400, 900}, {1280, 800}, 0, 0, 1280, 800},
        {"wider only", {500, 100, 1400, 300}, {1280, 800}, 0, 100, 1280, 300},
        {"larger and negative", {-300, -300, 1400, 900}, {1280, 800}, 0, 0, 1280, 800},
    };
    for (const auto& c : cases) {
        auto s = WindowAt(c.window, 2);
        KeepWindowOnScreen(s, c.screen);
        EXPECT_EQ(s.Window(), (Rect{c.left, c.top, c.width, c.height})) << c.what;
        // Unlike the size fix above, this move takes the anchor corner along with the window.
        EXPECT_EQ(s.DownLeft, c.left) << c.what;
        EXPECT_EQ(s.DownTop, c.top) << c.what;
    }
}

}  // namespace
