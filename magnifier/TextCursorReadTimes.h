// When the text cursor's place is read where the system reports the focus's changes but not the
// caret's moves: at every frame for a short while after a key went down or up anywhere or the focus
// moved (the program that has the key moves its caret once it has handled it, a frame or a few
// later, and a control that takes the focus makes its caret a moment after), and otherwise once
// every so often, for a caret moved by other means (a click into text, a program that moves it by
// itself). While nothing happens a frame asks the platform nothing, so a still desktop costs no
// reads beyond the slow ones. Times are milliseconds of one steady clock.
#pragma once

#include <cstdint>
#include <optional>

class TextCursorReadTimes {
  public:
    // How long after a key or a focus change every frame reads.
    static constexpr std::uint64_t kAfterInputMs = 300;
    // How long a frame waits for a read otherwise.
    static constexpr std::uint64_t kSlowPeriodMs = 500;

    // A key went down or up, or the focus moved, at that time (which may be a little later than
    // the frame's own clock: it is taken elsewhere).
    void InputAt(std::uint64_t ms);
    // Asked once a frame: whether this frame reads the place. A yes counts as a read made then.
    bool ReadDue(std::uint64_t nowMs);

  private:
    std::optional<std::uint64_t> lastInput_;
    std::optional<std::uint64_t> lastRead_;
};
