// Choosing the live view puts right whatever a frame or an earlier view left: the frame timer's
// period from the state, Busy cleared, and the timer running only for a shown window.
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

}  // namespace
