// The three placement rules and the creation defaults, from worked values and the edge cases
// where truncation and the order of the screen limits matter.
#include <gtest/gtest.h>

#include "RowName.h"

#include "magnifier/MagnifierState.h"

namespace {

// The expected rectangles below are worked out for this size, several with 1280 and 800 written
// out, so a change here means recomputing those rows.
constexpr ScreenSize kScreen{1280, 800};

// Sets only the window and the zoom; the source fields stay as a new MagnifierState has them, so
// the source a test compares has to come from the placement call under test.
MagnifierState WindowAt(std::int32_t left,
                        std::int32_t top,
                        std::int32_t width,
                        std::int32_t height,
                        std::int32_t zoom) {
    MagnifierState s;
    s.WindowLeft = left;
    s.WindowTop = top;
    s.WindowWidth = width;
    s.WindowHeight = height;
    s.ZoomFactor = zoom;
    return s;
}

TEST(CreationDefaults, TopRightCornerZoomTwoAndSourceCentred) {
    MagnifierState s;
    s.DownX = 7;  // not written by creation
    SetCreationDefaults(s, kScreen);
    // The window sits flush with the right edge: 1280 - 240 = 1040.
    EXPECT_EQ(s.Window(), (Rect{1280 - 240, 0, 240, 240}));
    // At zoom 2 the source is 240 / 2 = 120 wide, which leaves (240 - 120) / 2 = 60 on each side:
    // 1040 + 60 = 1280 - 180.
    EXPECT_EQ(s.Source(), (Rect{1280 - 180, 60, 120, 120}));
    EXPECT_EQ(s.ZoomFactor, 2);
    EXPECT_EQ(s.ColorEffect, clWhite);
    EXPECT_EQ(s.StretchMode, 0);
    EXPECT_TRUE(s.ShowCursor);
    EXPECT_EQ(s.CaptureInterval, 33);
    EXPECT_EQ(s.ViewMode, vmFreezed);
    EXPECT_EQ(s.DownX, 7);
}

struct SourceOnWindowCase {
    const char* what;
    Rect window;
    std::int32_t zoom;
    Rect source;
};

class CentreSourceOnWindowTable : public testing::TestWithParam<SourceOnWindowCase> {};

TEST_P(CentreSourceOnWindowTable, SizeTruncatedAndCentred) {
    const auto& c = GetParam();
    auto s = WindowAt(c.window.Left, c.window.Top, c.window.Width, c.window.Height, c.zoom);
    CentreSourceOnWindow(s);
    EXPECT_EQ(s.Source(), c.source);
}

// Each axis works out as (2 * window position + window size - source size) / 2, with source size =
// window size / zoom. At zoom 3, 250 / 3 = 83 and (200 + 250 - 83) / 2 = 183. In the last row
// (-122 + 241 - 120) / 2 = -1 / 2 = 0, where rounding down would give -1.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues,
    CentreSourceOnWindowTable,
    testing::Values(
        SourceOnWindowCase{"the start at zoom 2", {1040, 0, 240, 240}, 2, {1100, 60, 120, 120}},
        SourceOnWindowCase{"zoom 1: the source is the window", {300, 200, 240, 260}, 1, {300, 200, 240, 260}},
        SourceOnWindowCase{"250 at zoom 3: 83 wide, shown scale 250 to 83", {100, 0, 250, 250}, 3, {183, 83, 83, 83}},
        SourceOnWindowCase{"zoom 12", {0, 0, 240, 240}, 12, {110, 110, 20, 20}},
        SourceOnWindowCase{"a window pushed off the left edge: numerator -1 truncates to 0",
                           {-61, 0, 241, 240},
                           2,
                           {0, 60, 120, 120}}),
    RowName<SourceOnWindowCase>);

// The window's place follows where the window really stands only for the window as the program
// sized it.
TEST(FollowPlace, TakesAPlaceOfTheSameSizeOnly) {
    // `followed` is the expected return value: true needs both an equal size and a different
    // position. One differing dimension rejects the position as well, as the 240 x 241 row shows.
    const struct {
        const char* name;
        Rect place;
        bool followed;
        Rect after;
    } cases[] = {
        {"moved", {400, 300, 240, 240}, true, {400, 300, 240, 240}},
        {"where the program put it", {1040, 0, 240, 240}, false, {1040, 0, 240, 240}},
        {"another size (hidden, being shown)", {0, 0, 1, 1}, false, {1040, 0, 240, 240}},
        {"moved and another height", {400, 300, 240, 241}, false, {1040, 0, 240, 240}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MagnifierState s;
        // A fresh state per row puts the window at {1040, 0, 240, 240}, which is why the rows that
        // are not followed expect that rectangle.
        SetCreationDefaults(s, ScreenSize{1280, 800});
        EXPECT_EQ(FollowPlace(s, c.place), c.followed);
        EXPECT_EQ(s.Window(), c.after);
    }
}

TEST(CentreWindowOnSource, TruncatesTowardZero) {
    struct Case {
        Rect source;
        std::int32_t windowW, windowH;
        std::int32_t left, top;
    };
    // Left is (2 * source left + source width - window width) / 2, as in (2200 + 120 - 240) / 2 =
    // 1040. No screen limit applies, so negative positions stand.
    const Case cases[] = {
        {{1100, 60, 120, 120}, 240, 240, 1040, 0},
        {{0, 0, 119, 119}, 240, 240, -60, -60},  // -121 / 2 = -60
        {{60, 60, 119, 119}, 240, 240, 0, 0},    // numerator -1 gives 0, not -1
        {{10, 20, 83, 83}, 250, 250, -73, -63},  // -147 / 2 and -127 / 2
    };
    for (const auto& c : cases) {
        MagnifierState s;
        s.SourceLeft = c.source.Left;
        s.SourceTop = c.source.Top;
        s.SourceWidth = c.source.Width;
        s.SourceHeight = c.source.Height;
        s.WindowWidth = c.windowW;
        s.WindowHeight = c.windowH;
        CentreWindowOnSource(s);
        EXPECT_EQ(s.WindowLeft, c.left) << "source left " << c.source.Left;
        EXPECT_EQ(s.WindowTop, c.top) << "source top " << c.source.Top;
    }
}

TEST(CentreSourceOnPoint, LimitsAtBothCornersAndInTheMiddle) {
    struct Case {
        std::int32_t x, y, zoom;
        Rect source;
    };
    // The point minus half the source size, then limited: 640 - 60 = 580 stays, 1279 - 60 = 1219
    // is cut to 1160, and 0 - 60 becomes 0.
    const Case cases[] = {
        {0, 0, 2, {0, 0, 120, 120}},
        {1279, 799, 2, {1280 - 120, 800 - 120, 120, 120}},
        {640, 400, 2, {580, 340, 120, 120}},
        {-50, 900, 3, {0, 800 - 80, 80, 80}},  // far off the screen on both sides
        {1279, 0, 1, {1280 - 240, 0, 240, 240}},
    };
    for (const auto& c : cases) {
        auto s = WindowAt(0, 0, 240, 240, c.zoom);
        CentreSourceOnPoint(s, c.x, c.y, kScreen);
        EXPECT_EQ(s.Source(), c.source) << "cursor " << c.x << "," << c.y << " zoom " << c.zoom;
    }
}

TEST(CentreSourceOnPoint, SourceWiderThanScreenEndsAtTheRightLimit) {
    // The right/bottom limit is applied after the left/top one and wins.
    auto s = WindowAt(0, 0, 400, 400, 1);
    // 10 - 200 = -190 is first raised to 0, then the right limit sets 300 - 400 = -100. In the
    // opposite order the result would be 0.
    CentreSourceOnPoint(s, 10, 10, ScreenSize{300, 300});
    EXPECT_EQ(s.SourceLeft, -100);
    EXPECT_EQ(s.SourceTop, -100);
}

}  // namespace
