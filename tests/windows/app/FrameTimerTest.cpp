// The live view's frame timer as it really runs: ticks counted over a second tell 10, 30 and 60
// frames a second apart, after start-up, after a capture speed is chosen (shown or hidden), after
// "Outside" and after a display change. The margins are wide: this tells the periods apart, it
// does not time them.
#include <windows.h>

#include "AppFixture.h"

namespace {

class FrameTimerTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Count the timer's ticks instead of making frames, so that the frames' own cost does
        // not slow the count.
        Form().Timer1->OnTimer = [this](TObject*) { ++ticks_; };
    }

    // Ticks during one second of message dispatch, woken by every message as it comes.
    int TicksInASecond() {
        ticks_ = 0;
        const DWORD start = GetTickCount();
        for (DWORD elapsed = 0; elapsed < 1000; elapsed = GetTickCount() - start) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000 - elapsed, QS_ALLINPUT);
            Pump();
        }
        return ticks_;
    }

    // The rate the count stands for: 10, 30 or 60, or 0 when it is none of them.
    static int RateOf(int ticks) {
        if (ticks >= 5 && ticks <= 17)
            return 10;
        if (ticks >= 20 && ticks <= 42)
            return 30;
        if (ticks >= 46 && ticks <= 80)
            return 60;
        return 0;
    }

    void ChooseSpeed(int index) {
        TMenuItem& item = *Form().Menu.Capturespeed1->Items(index);
        item.OnClick(&item);
    }

  private:
    int ticks_ = 0;
};

TEST_F(FrameTimerTest, TicksFollowTheChosenSpeed) {
    Form().Show();
    int ticks = TicksInASecond();
    EXPECT_EQ(RateOf(ticks), 30) << ticks << " ticks after start-up";

    ChooseSpeed(0);  // "10", while the timer runs
    ticks = TicksInASecond();
    EXPECT_EQ(RateOf(ticks), 10) << ticks << " ticks after \"10\"";

    ChooseSpeed(5);  // "60"
    ticks = TicksInASecond();
    EXPECT_EQ(RateOf(ticks), 60) << ticks << " ticks after \"60\"";

    Form().Hide();
    ChooseSpeed(2);  // "30", chosen from the tray's menu while hidden
    EXPECT_EQ(TicksInASecond(), 0) << "a hidden window's timer ticked";
    Form().Show();
    ticks = TicksInASecond();
    EXPECT_EQ(RateOf(ticks), 30) << ticks << " ticks after \"30\" while hidden";

    Form().Menu.Outside1->OnClick(Form().Menu.Outside1);
    ticks = TicksInASecond();
    EXPECT_EQ(RateOf(ticks), 30) << ticks << " ticks after \"Outside\"";
}

TEST_F(FrameTimerTest, DisplayChangeKeepsTheChosenSpeed) {
    Form().Show();
    ChooseSpeed(0);  // "10"
    Platform().Screen = ScreenSize{1024, 600};
    SendMessageW(Form().Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 600));
    EXPECT_EQ(TicksInASecond(), 0) << "the timer ticked while the window was hidden by the change";
    Form().Show();
    const int ticks = TicksInASecond();
    EXPECT_EQ(RateOf(ticks), 10) << ticks << " ticks after the display change";
}

}  // namespace
