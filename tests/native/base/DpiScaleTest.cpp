// The window's sizes on screens of other DPI: the scale itself, the start-up and minimum size,
// the clamps of both views' resize and of "Fix Window size" at the scaled minimum, and a change of
// DPI while the program runs.
#include <gtest/gtest.h>

#include "WindowAt.h"
#include "base/DpiScale.h"
#include "magnifier/LensDrag.h"
#include "magnifier/LiveDrag.h"
#include "magnifier/ZoomAndSize.h"

namespace {

constexpr ScreenSize kScreen{1920, 1200};

TEST(ScaleForDpi, RoundsToTheNearestAsMulDivDoes) {
    struct Case {
        int value;
        int dpi;
        int scaled;
    };
    const Case cases[] = {
        {240, 96, 240},  {240, 120, 300}, {240, 144, 360}, {240, 192, 480},
        {240, 168, 420}, {16, 120, 20},   {64, 120, 80},   {15, 120, 19},  // 18.75
        {1, 144, 2},                                                       // 1.5: half away from zero
        {-16, 144, -24}, {-15, 120, -19},                                  // font heights are negative
        {3, 120, 4},                                                       // 3.75
        {240, 0, 240},                                                     // not read: as at 96
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleForDpi(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
}

struct DpiCase {
    int dpi;
    std::int32_t size;  // start and minimum size
};

class AtDpi : public testing::TestWithParam<DpiCase> {};

TEST_P(AtDpi, StartsAtTheScaledSizeInTheTopRightCorner) {
    const DpiCase c = GetParam();
    MagnifierState s;
    SetCreationDefaults(s, kScreen, c.dpi);
    EXPECT_EQ(s.MinimumSize, c.size);
    EXPECT_EQ(s.Window(), (Rect{kScreen.Width - c.size, 0, c.size, c.size}));
    EXPECT_EQ(s.Source(), (Rect{kScreen.Width - c.size + c.size / 4, c.size / 4, c.size / 2, c.size / 2}));
}

// A right drag far to the upper left is held at the scaled minimum, in both views, and so is "Fix
// Window size" of a window just above it at a zoom that rounds below it.
TEST_P(AtDpi, ResizeAndFixWindowSizeStopAtTheScaledMinimum) {
    const DpiCase c = GetParam();
    for (TViewModes view : {vmOutside, vmFreezed}) {
        SCOPED_TRACE(view == vmOutside ? "live" : "lens");
        MagnifierState s;
        SetCreationDefaults(s, kScreen, c.dpi);
        s.ViewMode = view;
        s.WindowLeft = 100;
        s.WindowTop = 100;
        s.WindowWidth = c.size + 200;
        s.WindowHeight = c.size + 100;
        const std::int32_t x = c.size, y = c.size;
        if (view == vmOutside) {
            LivePress(s, mbRight, x, y);
            LiveMouseMove(s, x - 1000, y - 1000, kScreen);
        } else {
            LensPress(s, mbRight, x, y);
            LensMouseMove(s, x - 1000, y - 1000, kScreen);
        }
        EXPECT_EQ(s.Window(), (Rect{100, 100, c.size, c.size}));
    }
    MagnifierState s = WindowAt({100, 100, c.size + 1, c.size + 1}, 11);
    s.MinimumSize = MinimumSizeForDpi(c.dpi);
    FixWindowSize(s, kScreen);
    EXPECT_EQ(s.Window(), (Rect{100, 100, c.size, c.size}));
}

INSTANTIATE_TEST_SUITE_P(Dpi,
                         AtDpi,
                         testing::Values(DpiCase{96, 240}, DpiCase{120, 300}, DpiCase{144, 360}, DpiCase{192, 480}),
                         [](const testing::TestParamInfo<DpiCase>& info) { return std::to_string(info.param.dpi); });

// WM_DPICHANGED: the suggested rectangle, raised to the new minimum and kept on the screen.
TEST(ApplyDpi, TakesTheSuggestedRectangleWithinTheScreenAndNotUnderTheMinimum) {
    struct Case {
        const char* what;
        Rect window;
        int dpi;
        Rect suggested;
        Rect result;
        std::int32_t minimum;
    };
    const Case cases[] = {
        {"100 % to 150 %", {1680, 0, 240, 240}, 144, {1560, 0, 360, 360}, {1560, 0, 360, 360}, 360},
        {"150 % to 100 %", {1560, 0, 360, 360}, 96, {1560, 0, 240, 240}, {1560, 0, 240, 240}, 240},
        {"a larger window keeps its scaled size",
         {100, 100, 400, 300},
         192,
         {100, 100, 800, 600},
         {100, 100, 800, 600},
         480},
        {"under the new minimum: raised", {100, 100, 240, 240}, 192, {100, 100, 400, 400}, {100, 100, 480, 480}, 480},
        {"past the right edge: moved back", {1680, 0, 240, 240}, 192, {1680, 0, 480, 480}, {1440, 0, 480, 480}, 480},
        {"off the top left: moved on", {0, 0, 240, 240}, 144, {-50, -20, 360, 360}, {0, 0, 360, 360}, 360},
        {"larger than the screen: cut", {0, 0, 1000, 1000}, 192, {0, 0, 2000, 2000}, {0, 0, 1920, 1200}, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = WindowAt(c.window, 3, vmOutside);
        ApplyDpi(s, c.dpi, c.suggested, kScreen);
        EXPECT_EQ(s.Window(), c.result);
        EXPECT_EQ(s.MinimumSize, c.minimum);
        EXPECT_EQ(s.SourceWidth, c.result.Width / 3);
        EXPECT_EQ(s.SourceLeft, (2 * c.result.Left + c.result.Width - c.result.Width / 3) / 2);
        EXPECT_EQ(s.DownLeft, c.result.Left);
        EXPECT_EQ(s.DownTop, c.result.Top);
    }
}

// A drag that runs when the DPI changes goes on from the new window, without a jump.
TEST(ApplyDpi, ADragInProgressGoesOnFromTheNewWindow) {
    {
        SCOPED_TRACE("live resize");
        auto s = WindowAt({100, 100, 300, 300}, 2, vmOutside);
        LivePress(s, mbRight, 290, 290);
        LiveMouseMove(s, 300, 300, kScreen);  // 310 x 310
        LiveDpi(s, 144, {80, 90, 465, 465}, kScreen);
        // The pointer where it was on the screen, (400, 400): client (320, 310) of the new window.
        LiveMouseMove(s, 320, 310, kScreen);
        EXPECT_EQ(s.Window(), (Rect{80, 90, 465, 465}));
        LiveMouseMove(s, 320 + 5, 310 + 7, kScreen);
        EXPECT_EQ(s.Window(), (Rect{80, 90, 470, 472}));
    }
    {
        SCOPED_TRACE("lens resize");
        auto s = WindowAt({100, 100, 300, 300}, 2, vmFreezed);
        LensPress(s, mbRight, 290, 290);
        LensMouseMove(s, 300, 300, kScreen);
        LensDpi(s, 144, {100, 100, 465, 465}, kScreen);
        LensMouseMove(s, 300, 300, kScreen);  // the pointer where it was: no change
        EXPECT_EQ(s.Window(), (Rect{100, 100, 465, 465}));
    }
    {
        SCOPED_TRACE("live move");
        auto s = WindowAt({300, 300, 240, 240}, 2, vmOutside);
        LivePress(s, mbLeft, 120, 60);  // grabbed at the middle, a quarter down: (420, 360)
        LiveDpi(s, 192, {300, 300, 480, 480}, kScreen);
        // The pointer moved 10 to the right, to (430, 360): client (130, 60) of the new window.
        LiveMouseMove(s, 130, 60, kScreen);
        // The grab point is now (240, 120): the window stands so that the pointer is there.
        EXPECT_EQ(s.Window(), (Rect{430 - 240, 360 - 120, 480, 480}));
    }
    {
        SCOPED_TRACE("lens move");
        auto s = WindowAt({100, 100, 240, 240}, 2, vmFreezed);
        LensPress(s, mbLeft, 120, 120);
        LensDpi(s, 144, {40, 40, 360, 360}, kScreen);
        const Rect centred = s.Window();
        LensMouseMove(s, 220 - 40, 220 - 40, kScreen);  // the pointer has not moved on the screen
        EXPECT_EQ(s.Window(), centred);
    }
}

}  // namespace
