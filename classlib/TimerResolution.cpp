#include "classlib/TimerResolution.h"

#include <mmsystem.h>

#include <algorithm>

namespace {
constexpr UINT kFinestWanted = 1;
}  // namespace

TimerResolution::TimerResolution() {
    TIMECAPS caps{};
    if (::timeGetDevCaps(&caps, sizeof(caps)) != MMSYSERR_NOERROR)
        return;
    const UINT period = std::min(std::max(caps.wPeriodMin, kFinestWanted), caps.wPeriodMax);
    if (::timeBeginPeriod(period) == TIMERR_NOERROR)
        period_ = period;
}

TimerResolution::~TimerResolution() {
    if (period_ != 0)
        ::timeEndPeriod(period_);
}
