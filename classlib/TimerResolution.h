// The system timer's resolution raised for this process while the object lives, and given back
// when it goes (timeBeginPeriod and timeEndPeriod, always in pairs with the same period).
//
// NOTE: a window-message timer (SetTimer) comes due only at a tick of the system timer, whose
// default period is about 15.6 ms ("typically in the range of 10 milliseconds to 16
// milliseconds", GetTickCount's page; "a timer's accuracy depends on the system clock rate", About
// Timers). A period of 16, 20 or 25 ms then comes out as two ticks, 31 ms, and 33 ms as three,
// 47 ms. timeBeginPeriod asks for finer ticks; since Windows 10 version 2004 what a process asks for
// applies to that process alone, and since Windows 11 it is not guaranteed while the process's
// windows are hidden or fully covered. Finer ticks cost the whole machine power, so they are held
// only while they are used. Under Wine timers come due on time whatever is asked for.
// https://learn.microsoft.com/windows/win32/api/timeapi/nf-timeapi-timebeginperiod
#pragma once

#include <windows.h>

class TimerResolution {
  public:
    // 1 ms, or the finest period the timer services offer when they offer none so fine.
    TimerResolution();
    ~TimerResolution();
    TimerResolution(const TimerResolution&) = delete;
    TimerResolution& operator=(const TimerResolution&) = delete;

  private:
    // The period asked for, 0 when the request was refused (nothing to give back then).
    UINT period_ = 0;
};
