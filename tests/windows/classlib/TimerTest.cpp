// The window-message timer: off until enabled, OnTimer with the timer as Sender, errors in the
// handler reported without stopping it.
#include <windows.h>

#include <gtest/gtest.h>

#include "ClasslibFixture.h"
#include "TimerWatch.h"
#include "classlib/Errors.h"
#include "classlib/Timer.h"

namespace {

TEST_F(ClasslibTest, ATimerStartsDisabledAndFiresOnTimerOnceEnabled) {
    {
        // Enabled as it is made: once a second.
        const TimerWatch watch;
        ASSERT_TRUE(watch.Installed());
        TTimer fresh;
        fresh.SetEnabled(true);
        EXPECT_TRUE(watch.Running());
        EXPECT_EQ(watch.Period(), 1000u);
    }
    TTimer timer;
    EXPECT_FALSE(timer.Enabled());
    int ticks = 0;
    TObject* sender = nullptr;
    timer.OnTimer = [&](TObject* s) {
        ++ticks;
        sender = s;
    };
    timer.SetInterval(10);
    EXPECT_FALSE(PumpUntil([&] { return ticks > 0; }, 300)) << "not enabled yet";
    timer.SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; }));
    EXPECT_EQ(sender, &timer);

    timer.SetEnabled(false);
    const int stopped = ticks;
    EXPECT_FALSE(PumpUntil([&] { return ticks > stopped; }, 300)) << "disabled";
}

TEST_F(ClasslibTest, ChangingTheIntervalOfARunningTimerKeepsItRunning) {
    TTimer timer;
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    timer.SetEnabled(true);
    timer.SetInterval(15);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 1; }));
}

TEST_F(ClasslibTest, AnErrorInOnTimerIsReportedAndTheTimerGoesOn) {
    TTimer timer;
    int ticks = 0;
    timer.OnTimer = [&](TObject*) {
        ++ticks;
        throw EOutOfResources(L"tick failed");
    };
    timer.SetInterval(10);
    timer.SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; }));
    timer.SetEnabled(false);
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[0], L"tick failed");
}

}  // namespace
