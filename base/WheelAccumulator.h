// Turns mouse-wheel deltas into notches, for the class layer's wheel events (and the core's tests
// of the rule). Deltas are summed; each whole 120 of the sum is one notch and the rest is kept for
// the next call, with its sign. A turn back the other way therefore first uses up the part-notch
// held in the first direction (60 then -60 gives nothing).
#pragma once

class WheelAccumulator {
  public:
    static constexpr int kNotch = 120;  // WHEEL_DELTA
    // Returns the signed number of notches completed by this delta: positive = away from the user,
    // negative = toward the user.
    int Add(int delta) {
        remainder_ += delta;
        const int notches = remainder_ / kNotch;  // truncates toward zero: the rest keeps its sign
        remainder_ -= notches * kNotch;
        return notches;
    }

  private:
    int remainder_ = 0;
};
