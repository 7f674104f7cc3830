#include "magnifier/TextCursorReadTimes.h"

void TextCursorReadTimes::InputAt(std::uint64_t ms) {
    if (!lastInput_ || ms > *lastInput_)
        lastInput_ = ms;
}

bool TextCursorReadTimes::ReadDue(std::uint64_t nowMs) {
    const bool afterInput = lastInput_ && nowMs < *lastInput_ + kAfterInputMs;
    // A clock that went back (it never should) wraps round here and reads at once.
    const bool slowReadDue = !lastRead_ || nowMs - *lastRead_ >= kSlowPeriodMs;
    if (!afterInput && !slowReadDue)
        return false;
    lastRead_ = nowMs;
    return true;
}
