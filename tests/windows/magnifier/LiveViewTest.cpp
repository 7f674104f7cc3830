// Choosing the live view puts right whatever a frame or an earlier view left: the frame timer's
// period from the state, Busy cleared, and the timer running only for a shown window. A frame
// centres on the pointer or on the text cursor the platform reports, whichever moved last.
#include "ViewFixture.h"

namespace {

class LiveViewTest : public ViewFixture {};

TEST_F(LiveViewTest, ChoosingTheViewSetsThePeriodClearsBusyAndRunsTheTimerWhenShown) {
    state.CaptureInterval = 16;
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        state.ViewMode = vmFreezed;
        state.Busy = true;
        window.IsShown = shown;
        window.TimerRunning = false;
        window.FramePeriod = 100;
        live.Select();
        EXPECT_EQ(state.ViewMode, vmOutside);
        EXPECT_FALSE(state.Busy);
        EXPECT_EQ(window.FramePeriod, 16);
        EXPECT_EQ(window.TimerRunning, shown);
    }
}

// The source's top-left corner when it is centred on (x, y), as far from every edge as these are.
Rect SourceAround(const MagnifierState& s, std::int32_t x, std::int32_t y) {
    const std::int32_t w = s.WindowWidth / s.ZoomFactor;
    const std::int32_t h = s.WindowHeight / s.ZoomFactor;
    return {x - w / 2, y - h / 2, w, h};
}

TEST_F(LiveViewTest, AFrameCentresOnTheTextCursorWhenItMovedLastAndOnThePointerOnceItMoves) {
    Magnify(300, 300);
    EXPECT_EQ(state.Source(), SourceAround(state, 300, 300)) << "no text cursor: the pointer";

    ops.TextCursor = Rect{600, 400, 1, 14};
    Magnify(300, 300);
    EXPECT_EQ(state.Source(), SourceAround(state, 600, 407)) << "the text cursor appeared: its middle";
    Magnify(300, 300);
    EXPECT_EQ(state.Source(), SourceAround(state, 600, 407)) << "nothing moved: it stays";
    ops.TextCursor = Rect{608, 400, 1, 14};
    Magnify(300, 300);
    EXPECT_EQ(state.Source(), SourceAround(state, 608, 407)) << "typed: along with the text cursor";

    Magnify(310, 300);
    EXPECT_EQ(state.Source(), SourceAround(state, 310, 300)) << "the pointer moved: back to it";

    follow.SetFollowing(false);
    ops.TextCursor = Rect{616, 400, 1, 14};
    Magnify(310, 300);
    EXPECT_EQ(state.Source(), SourceAround(state, 310, 300)) << "not following the text cursor";
}

}  // namespace
