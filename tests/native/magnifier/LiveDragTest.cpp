// The live view's choice, press and move arithmetic: strict limits, the order in which they
// apply, and the re-basing of the grab point that lets the window follow at once when the pointer
// turns back.
#include <gtest/gtest.h>

#include "RowName.h"

#include "WindowAt.h"
#include "magnifier/LiveDrag.h"

namespace {

constexpr ScreenSize kScreen{1280, 800};

struct Anchors {
    std::int32_t downX, downY, downLeft, downTop;
};

// A left press at `grab` (client), then one move to `to` (client).
struct MoveCase {
    const char* what;
    Rect window;
    std::int32_t grabX, grabY;
    std::int32_t toX, toY;
    std::int32_t left, top;  // window position after the move
    Anchors anchors;         // after the move
};

class LiveMoveTable : public testing::TestWithParam<MoveCase> {};

TEST_P(LiveMoveTable, LimitsAndRebasing) {
    const auto& c = GetParam();
    auto s = WindowAt(c.window, 2, vmOutside);
    LivePress(s, mbLeft, c.grabX, c.grabY);
    ASSERT_TRUE(s.Moving);
    s.Dragged = true;  // the move branch leaves the flag as it finds it
    EXPECT_EQ(LiveMouseMove(s, c.toX, c.toY, kScreen), LiveMoveResult::Moved);
    EXPECT_EQ(s.Window(), (Rect{c.left, c.top, c.window.Width, c.window.Height}));
    EXPECT_EQ(s.DownX, c.anchors.downX);
    EXPECT_EQ(s.DownY, c.anchors.downY);
    EXPECT_EQ(s.DownLeft, c.anchors.downLeft);
    EXPECT_EQ(s.DownTop, c.anchors.downTop);
    EXPECT_TRUE(s.Dragged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    LiveMoveTable,
    testing::Values(
        MoveCase{"free move", {100, 50, 240, 240}, 20, 30, 30, 25, 110, 45, {20, 30, 100, 50}},
        MoveCase{"left below 0", {5, 50, 240, 240}, 20, 30, 10, 30, 0, 50, {10, 30, 0, 50}},
        MoveCase{"left exactly 0 is no limit", {5, 50, 240, 240}, 20, 30, 15, 30, 0, 50, {20, 30, 5, 50}},
        MoveCase{"top below 0", {100, 5, 240, 240}, 20, 30, 20, 20, 100, 0, {20, 20, 100, 0}},
        MoveCase{"top exactly 0 is no limit", {100, 5, 240, 240}, 20, 30, 20, 25, 100, 0, {20, 30, 100, 5}},
        MoveCase{"right edge passed", {1030, 50, 240, 240}, 20, 30, 31, 30, 1040, 50, {31, 30, 1040, 50}},
        MoveCase{"right edge reached exactly", {1030, 50, 240, 240}, 20, 30, 30, 30, 1040, 50, {20, 30, 1030, 50}},
        MoveCase{"bottom edge passed", {100, 550, 240, 240}, 20, 30, 20, 41, 100, 560, {20, 41, 100, 560}},
        MoveCase{"bottom edge reached exactly", {100, 550, 240, 240}, 20, 30, 20, 40, 100, 560, {20, 30, 100, 550}},
        MoveCase{"both corners at once", {5, 5, 240, 240}, 20, 30, 0, 0, 0, 0, {0, 0, 0, 0}},
        // Wider than the screen: the left limit applies, then the right one wins.
        MoveCase{"wider than the screen, dragged left", {0, 0, 1400, 240}, 20, 30, 10, 30, -120, 0, {10, 30, -120, 0}},
        MoveCase{"wider than the screen, dragged right",
                 {0, 0, 1400, 240},
                 20,
                 30,
                 40,
                 30,
                 -120,
                 0,
                 {40, 30, -120, 0}}),
    RowName<MoveCase>);

TEST(LiveDrag, HeldAtTheLeftEdgeTheWindowFollowsBackAtOnce) {
    auto s = WindowAt({5, 50, 240, 240}, 2, vmOutside);
    LivePress(s, mbLeft, 20, 30);
    LiveMouseMove(s, 0, 30, kScreen);  // would be -15
    EXPECT_EQ(s.WindowLeft, 0);
    LiveMouseMove(s, 3, 30, kScreen);  // without re-basing this would still be below 0
    EXPECT_EQ(s.WindowLeft, 3);
}

TEST(LiveDrag, ShrinkStopsAt240AndGrowsBackAtOnce) {
    auto s = WindowAt({100, 50, 300, 260}, 2, vmOutside);
    LivePress(s, mbRight, 200, 150);
    LiveMouseMove(s, 50, 150, kScreen);  // would be 150 wide
    EXPECT_EQ(s.WindowWidth, 240);
    LiveMouseMove(s, 60, 150, kScreen);
    EXPECT_EQ(s.WindowWidth, 250);
}

TEST(LiveDrag, GrowStopsAtTheRightEdgeAndShrinksBackAtOnce) {
    auto s = WindowAt({1000, 50, 240, 240}, 2, vmOutside);
    LivePress(s, mbRight, 200, 150);
    LiveMouseMove(s, 400, 150, kScreen);
    EXPECT_EQ(s.WindowWidth, 280);
    LiveMouseMove(s, 390, 150, kScreen);
    EXPECT_EQ(s.WindowWidth, 270);
}

TEST(LiveDrag, NoDragNoChange) {
    auto s = WindowAt({100, 50, 240, 240}, 2, vmOutside);
    const auto before = s.Window();
    EXPECT_EQ(LiveMouseMove(s, 500, 500, kScreen), LiveMoveResult::None);
    LivePress(s, mbMiddle, 10, 10);  // anchors only
    EXPECT_EQ(LiveMouseMove(s, 500, 500, kScreen), LiveMoveResult::None);
    EXPECT_EQ(s.Window(), before);
}

TEST(LiveDrag, PressOfTheOtherButtonRetakesTheAnchorsAndTheDragGoesOn) {
    auto s = WindowAt({100, 50, 300, 260}, 2, vmOutside);
    LivePress(s, mbRight, 200, 150);
    LiveMouseMove(s, 250, 170, kScreen);
    s.Dragged = true;  // as the window code does after the frame
    ASSERT_EQ(s.Window(), (Rect{100, 50, 350, 280}));

    LivePress(s, mbLeft, 300, 200);
    EXPECT_TRUE(s.Sizing);
    EXPECT_FALSE(s.Moving);
    EXPECT_FALSE(s.Dragged);
    EXPECT_EQ(s.DownX, 300);
    EXPECT_EQ(s.DownWidth, 350);
    EXPECT_EQ(s.DownHeight, 280);
    // The resize continues from the new grab point.
    EXPECT_EQ(LiveMouseMove(s, 310, 200, kScreen), LiveMoveResult::Resized);
    EXPECT_EQ(s.Window(), (Rect{100, 50, 360, 280}));
}

TEST(ViewSwitch, LiveViewLeavesTheSourceToTheNextFrame) {
    auto s = WindowAt({100, 50, 250, 250}, 3);
    s.Busy = true;
    const auto source = s.Source();
    SelectLiveView(s);
    EXPECT_EQ(s.ViewMode, vmOutside);
    EXPECT_FALSE(s.Busy);
    EXPECT_EQ(s.Source(), source);
}

}  // namespace
