// The lens view's choice, move and resize steps: source and window limits ("below 0" and "at or
// beyond the far edge"), which of them re-base the anchors, and the rectangles each step hands to
// the snapshot refresh.
#include <gtest/gtest.h>

#include "RowName.h"

#include "WindowAt.h"
#include "magnifier/LensDrag.h"

namespace {

constexpr ScreenSize kScreen{1280, 800};

struct Anchors {
    std::int32_t downX, downY, downSourceLeft, downSourceTop;
    friend bool operator==(const Anchors&, const Anchors&) = default;
};

Anchors AnchorsOf(const MagnifierState& s) {
    return {s.DownX, s.DownY, s.DownSourceLeft, s.DownSourceTop};
}

void PrintTo(const Anchors& a, std::ostream* os) {
    *os << "{" << a.downX << ", " << a.downY << ", " << a.downSourceLeft << ", " << a.downSourceTop << "}";
}

TEST(LensPress, AnchorsInScreenCoordinates) {
    auto s = WindowAt({500, 300, 240, 240}, 2);
    s.DownLeft = 7;
    s.DownTop = 8;
    LensPress(s, mbLeft, 120, 100);
    EXPECT_EQ(AnchorsOf(s), (Anchors{620, 400, 560, 360}));
    EXPECT_EQ(s.DownWidth, 240);
    EXPECT_EQ(s.DownHeight, 240);
    // The lens press does not take the window position.
    EXPECT_EQ(s.DownLeft, 7);
    EXPECT_EQ(s.DownTop, 8);
}

// Zoom 2, 240 x 240 window, left press at client (120, 120), the wheel turned to `zoom` while the
// button is held, one move to client `to`.
struct MoveCase {
    const char* what;
    std::int32_t windowLeft, windowTop;
    std::int32_t toX, toY;
    std::int32_t sourceLeft, sourceTop;
    std::int32_t left, top;
    Anchors anchors;
    std::int32_t zoom = 2;
};

class LensMoveTable : public testing::TestWithParam<MoveCase> {};

TEST_P(LensMoveTable, LimitsAndRebasing) {
    const auto& c = GetParam();
    auto s = WindowAt({c.windowLeft, c.windowTop, 240, 240}, 2);
    LensPress(s, mbLeft, 120, 120);
    s.Dragged = true;  // the move branch leaves the flag as it finds it
    if (c.zoom != 2)
        LensZoom(s, c.zoom);
    const auto step = LensMouseMove(s, c.toX, c.toY, kScreen);
    ASSERT_TRUE(step.has_value()) << c.what;
    EXPECT_TRUE(step->Move) << c.what;
    EXPECT_EQ(s.Source(), (Rect{c.sourceLeft, c.sourceTop, 240 / c.zoom, 240 / c.zoom})) << c.what;
    EXPECT_EQ(s.Window(), (Rect{c.left, c.top, 240, 240})) << c.what;
    EXPECT_EQ(AnchorsOf(s), c.anchors) << c.what;
    EXPECT_TRUE(s.Dragged) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    LensMoveTable,
    testing::Values(
        // Away from the edges: source and window both move 10, the pointer keeps its place.
        MoveCase{"10 pixels right", 500, 300, 130, 120, 570, 360, 510, 300, {620, 420, 560, 360}},
        MoveCase{"window exactly at 0 is no limit", 10, 300, 110, 120, 60, 360, 0, 300, {130, 420, 70, 360}},
        // (2 * 59 + 120 - 240) div 2 = -1: below 0.
        MoveCase{"window at -1 is held", 10, 300, 109, 120, 59, 360, 0, 300, {119, 420, 59, 360}},
        // The source limit alone re-bases nothing; the window limit that follows does.
        MoveCase{"source below 0", 10, 300, 0, 120, 0, 360, 0, 300, {10, 420, 0, 360}},
        MoveCase{"window one short of the right edge",
                 1030,
                 300,
                 129,
                 120,
                 1099,
                 360,
                 1039,
                 300,
                 {1150, 420, 1090, 360}},
        MoveCase{"window exactly at the right edge counts",
                 1030,
                 300,
                 130,
                 120,
                 1100,
                 360,
                 1040,
                 300,
                 {1160, 420, 1100, 360}},
        MoveCase{"source at the right edge", 1030, 300, 400, 120, 1160, 360, 1040, 300, {1430, 420, 1160, 360}},
        MoveCase{"window exactly at top 0 is no limit", 500, 10, 120, 110, 560, 60, 500, 0, {620, 130, 560, 70}},
        MoveCase{"window above the top", 500, 10, 120, 100, 560, 50, 500, 0, {620, 110, 560, 50}},
        MoveCase{"window exactly at the bottom edge counts",
                 500,
                 550,
                 120,
                 130,
                 560,
                 620,
                 500,
                 560,
                 {620, 680, 560, 620}},
        // The zoom re-centres the source on the window and the anchors follow it: the window
        // stays under the pointer (without them it would jump by (120 - 80) / 2 at 3x).
        MoveCase{"wheel to 3x, pointer still", 500, 300, 120, 120, 580, 380, 500, 300, {620, 420, 580, 380}, 3},
        MoveCase{"wheel to 3x, then 10 right", 500, 300, 130, 120, 590, 380, 510, 300, {620, 420, 580, 380}, 3},
        MoveCase{"wheel to 1x, pointer still", 500, 300, 120, 120, 500, 300, 500, 300, {620, 420, 500, 300}, 1},
        MoveCase{"wheel to 12x, then 10 right and down",
                 500,
                 300,
                 130,
                 130,
                 620,
                 420,
                 510,
                 310,
                 {620, 420, 610, 410},
                 12}),
    RowName<MoveCase>);

TEST(LensMove, UnionPreviousAndCurrentOfADiagonalStep) {
    auto s = WindowAt({100, 50, 240, 240}, 2);
    LensPress(s, mbLeft, 0, 0);
    const auto step = LensMouseMove(s, 10, -5, kScreen);
    ASSERT_TRUE(step.has_value());
    EXPECT_TRUE(step->Move);
    EXPECT_EQ(step->Union, (Rect{100, 45, 250, 245}));
    EXPECT_EQ(step->Previous, (Rect{100, 50, 240, 240}));
    EXPECT_EQ(step->Current, (Rect{110, 45, 240, 240}));
}

// One pointer position (client, relative to the window where it stands) per step, with what the
// step must leave.
struct Step {
    std::int32_t x, y;
    std::int32_t sourceLeft, windowLeft, downX, downSourceLeft;
};

void RunSteps(MagnifierState& s, std::initializer_list<Step> steps) {
    int index = 0;
    for (const auto& step : steps) {
        ++index;
        ASSERT_TRUE(LensMouseMove(s, step.x, step.y, kScreen).has_value());
        EXPECT_EQ(s.SourceLeft, step.sourceLeft) << "step " << index;
        EXPECT_EQ(s.WindowLeft, step.windowLeft) << "step " << index;
        EXPECT_EQ(s.DownX, step.downX) << "step " << index;
        EXPECT_EQ(s.DownSourceLeft, step.downSourceLeft) << "step " << index;
    }
}

TEST(LensMove, ZoomTwoAtTheLeftEdgeTheSourceGoesOnAndComesBackAtOnce) {
    auto s = WindowAt({10, 300, 240, 240}, 2);  // source at 70
    LensPress(s, mbLeft, 120, 120);             // DownX 130
    RunSteps(s, {
                    {100, 120, 50, 0, 110, 50},  // window held at 0, re-based
                    {80, 120, 20, 0, 80, 20},    // source off the window's centre
                    {40, 120, 0, 0, 40, 0},      // source at 0
                    {50, 120, 10, 0, 50, 10},    // back to the right: the source follows at once
                    {110, 120, 70, 10, 50, 10},  // centred again, the window leaves the edge
                });
}

TEST(LensMove, ZoomOneAtTheLeftEdgeNothingIsRebased) {
    auto s = WindowAt({10, 300, 240, 240}, 1);  // source = window
    LensPress(s, mbLeft, 100, 100);             // DownX 110, DownSourceLeft 10
    RunSteps(s, {
                    {80, 100, 0, 0, 110, 10},   // window at exactly 0: no limit
                    {50, 100, 0, 0, 110, 10},   // pushed further
                    {70, 100, 0, 0, 110, 10},   // turning back: still held
                    {100, 100, 0, 0, 110, 10},  // where the lens first reached the edge
                    {101, 100, 1, 1, 110, 10},  // only now it leaves
                });
}

TEST(LensMove, ZoomOneAtTheRightEdgeEveryEventRebases) {
    auto s = WindowAt({1030, 300, 240, 240}, 1);
    LensPress(s, mbLeft, 100, 100);  // DownX 1130, DownSourceLeft 1030
    RunSteps(s, {
                    {120, 100, 1040, 1040, 1150, 1040},
                    {130, 100, 1040, 1040, 1170, 1040},
                    {120, 100, 1030, 1030, 1170, 1040},  // follows back at once
                });
}

TEST(LensResize, GrowThenShrinkRefreshRectangles) {
    auto s = WindowAt({100, 50, 240, 240}, 2);
    LensPress(s, mbRight, 200, 200);

    auto step = LensMouseMove(s, 260, 220, kScreen);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->Union, (Rect{100, 50, 300, 260}));
    EXPECT_EQ(step->Previous, (Rect{100, 50, 240, 240}));
    EXPECT_EQ(step->Current, (Rect{100, 50, 300, 260}));
    // The source is centred in the new window.
    EXPECT_EQ(s.Source(), (Rect{175, 115, 150, 130}));

    step = LensMouseMove(s, 210, 210, kScreen);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->Union, (Rect{100, 50, 300, 260}));
    EXPECT_EQ(step->Previous, (Rect{100, 50, 300, 260}));
    EXPECT_EQ(step->Current, (Rect{100, 50, 250, 250}));
    EXPECT_EQ(s.Source(), (Rect{162, 112, 125, 125}));  // 325 div 2, 225 div 2
}

TEST(LensResize, HeldAt240ItGrowsBackAtOnce) {
    auto s = WindowAt({100, 50, 300, 300}, 2);
    LensPress(s, mbRight, 200, 200);
    LensMouseMove(s, 100, 100, kScreen);  // would be 200 x 200
    EXPECT_EQ(s.Window(), (Rect{100, 50, 240, 240}));
    LensMouseMove(s, 110, 100, kScreen);
    EXPECT_EQ(s.Window(), (Rect{100, 50, 250, 240}));
}

TEST(LensResize, HeldAtTheRightEdgeItShrinksBackAtOnce) {
    auto s = WindowAt({1000, 50, 240, 240}, 2);
    LensPress(s, mbRight, 200, 200);
    LensMouseMove(s, 300, 200, kScreen);
    EXPECT_EQ(s.WindowWidth, 280);
    EXPECT_EQ(s.Source(), (Rect{1070, 110, 140, 120}));
    LensMouseMove(s, 290, 200, kScreen);
    EXPECT_EQ(s.WindowWidth, 270);
}

TEST(LensMove, NothingWithoutADrag) {
    auto s = WindowAt({100, 50, 240, 240}, 2);
    EXPECT_FALSE(LensMouseMove(s, 400, 400, kScreen).has_value());
    LensPress(s, mbMiddle, 10, 10);
    EXPECT_FALSE(LensMouseMove(s, 400, 400, kScreen).has_value());
    EXPECT_EQ(s.Window(), (Rect{100, 50, 240, 240}));
    EXPECT_EQ(s.Source(), (Rect{160, 110, 120, 120}));
}

TEST(ViewSwitch, LensViewCentresTheSourceAndTakesItsAnchors) {
    auto s = WindowAt({100, 50, 250, 250}, 3);
    s.SourceLeft = 900;  // left by the last live frame
    s.SourceTop = 700;
    s.ViewMode = vmOutside;
    SelectLensView(s);
    EXPECT_EQ(s.ViewMode, vmFreezed);
    EXPECT_EQ(s.Source(), (Rect{183, 133, 83, 83}));
    EXPECT_EQ(s.DownSourceLeft, 183);
    EXPECT_EQ(s.DownSourceTop, 133);
}

}  // namespace
