// The resize step of both views, one table: the minimum first, then the screen's far edge (which
// wins), each limit re-basing its anchor. The views differ in the edge rule (the live view holds
// the window only past the edge, the lens view already at it) and in the corner the edge test
// reads (live: DownLeft, lens: WindowLeft).
#include <gtest/gtest.h>

#include "RowName.h"

#include <optional>
#include <string>

#include "WindowAt.h"
#include "magnifier/LensDrag.h"
#include "magnifier/LiveDrag.h"

namespace {

constexpr ScreenSize kScreen{1280, 800};

// A right press at client (200, 150) in the live view, (200, 200) in the lens view, then one move
// to `to` (client coordinates in both; the lens anchors in screen coordinates).
struct ResizeCase {
    const char* what;
    TViewModes view;
    Rect window;
    std::int32_t toX, toY;
    std::int32_t width, height;
    std::int32_t downX, downY, downWidth, downHeight;
    // DownLeft as the resize finds it, when not the press's (live view: normally WindowLeft).
    std::optional<std::int32_t> downLeft = std::nullopt;
};

std::string Named(const ResizeCase& c) {
    return std::string(c.view == vmOutside ? "live: " : "lens: ") + c.what;
}

void PrintTo(const ResizeCase& c, std::ostream* os) {
    *os << Named(c);
}

class ResizeTable : public testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeTable, LimitsInOrder) {
    const auto& c = GetParam();
    auto s = WindowAt(c.window, 2, c.view);
    const Rect source = s.Source();
    if (c.view == vmOutside) {
        LivePress(s, mbRight, 200, 150);
        ASSERT_TRUE(s.Sizing);
        if (c.downLeft)
            s.DownLeft = *c.downLeft;
        EXPECT_EQ(LiveMouseMove(s, c.toX, c.toY, kScreen), LiveMoveResult::Resized) << Named(c);
        // The source waits for the frame that follows.
        EXPECT_EQ(s.Source(), source) << Named(c);
    } else {
        LensPress(s, mbRight, 200, 200);
        ASSERT_TRUE(s.Sizing);
        const auto step = LensMouseMove(s, c.toX, c.toY, kScreen);
        ASSERT_TRUE(step.has_value()) << Named(c);
        EXPECT_FALSE(step->Move) << Named(c);
    }
    EXPECT_EQ(s.Window(), (Rect{c.window.Left, c.window.Top, c.width, c.height})) << Named(c);
    EXPECT_EQ(s.DownX, c.downX) << Named(c);
    EXPECT_EQ(s.DownY, c.downY) << Named(c);
    EXPECT_EQ(s.DownWidth, c.downWidth) << Named(c);
    EXPECT_EQ(s.DownHeight, c.downHeight) << Named(c);
    // The caller sets Dragged once the new size is drawn.
    EXPECT_FALSE(s.Dragged) << Named(c);
}

constexpr TViewModes kLive = vmOutside;
constexpr TViewModes kLens = vmFreezed;

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ResizeTable,
    testing::Values(
        ResizeCase{"grow", kLive, {100, 50, 300, 260}, 250, 170, 350, 280, 200, 150, 300, 260},
        ResizeCase{"narrower than 240", kLive, {100, 50, 300, 260}, 100, 150, 240, 260, 100, 150, 240, 260},
        ResizeCase{"exactly 240 is no limit", kLive, {100, 50, 300, 260}, 140, 150, 240, 260, 200, 150, 300, 260},
        ResizeCase{"lower than 240", kLive, {100, 50, 300, 260}, 200, 120, 300, 240, 200, 120, 300, 240},
        ResizeCase{"past the right edge", kLive, {100, 50, 300, 260}, 1081, 150, 1180, 260, 1081, 150, 1180, 260},
        ResizeCase{"at the right edge exactly", kLive, {100, 50, 300, 260}, 1080, 150, 1180, 260, 200, 150, 300, 260},
        ResizeCase{"past the bottom edge", kLive, {100, 50, 300, 260}, 200, 641, 300, 750, 200, 641, 300, 750},
        // In both views the edge limit comes after the minimum and is not raised back to 240.
        ResizeCase{"edge wins over minimum", kLive, {1100, 50, 180, 260}, 50, 150, 180, 260, 50, 150, 180, 260},
        // The edge test reads DownLeft, the new width WindowLeft (the two are equal in the program).
        ResizeCase{"edge test reads DownLeft", kLive, {1000, 50, 300, 260}, 200, 150, 300, 260, 200, 150, 300, 260, 0},
        ResizeCase{"width from WindowLeft", kLive, {1000, 50, 250, 260}, 200, 150, 280, 260, 200, 150, 280, 260, 1100},
        ResizeCase{"grow", kLens, {100, 50, 240, 240}, 260, 220, 300, 260, 300, 250, 240, 240},
        ResizeCase{"narrower than 240", kLens, {100, 50, 240, 240}, 100, 200, 240, 240, 200, 250, 240, 240},
        ResizeCase{"lower than 240", kLens, {100, 50, 240, 240}, 200, 150, 240, 240, 300, 200, 240, 240},
        ResizeCase{"one short of the right edge", kLens, {1000, 50, 240, 240}, 239, 200, 279, 240, 1200, 250, 240, 240},
        ResizeCase{"at the right edge counts", kLens, {1000, 50, 240, 240}, 240, 200, 280, 240, 1240, 250, 280, 240},
        ResizeCase{"past the right edge", kLens, {1000, 50, 240, 240}, 300, 200, 280, 240, 1300, 250, 280, 240},
        ResizeCase{"at the bottom edge counts", kLens, {100, 500, 240, 240}, 200, 260, 240, 300, 300, 760, 240, 300},
        ResizeCase{"edge wins over minimum", kLens, {1100, 50, 180, 240}, 100, 200, 180, 240, 1200, 250, 180, 240}),
    [](const testing::TestParamInfo<ResizeCase>& info) { return CamelCaseName(Named(info.param)); });

}  // namespace
