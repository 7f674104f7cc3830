// What the live view centres on: the mouse pointer, or the text cursor of the program in the
// foreground (the focused control when it shows none), whichever of the two moved last. A frame
// hands in both readings; the choice stays as it is while neither moves, so the region does not
// jump back and forth while the user does nothing. A reading counts as a move when it differs
// from the one before it: a pointer at another pixel, a text cursor at another place, or a text
// cursor that shows up where there was none (the focus came into a text field). The first frame
// only takes the readings in and follows the pointer. With following turned off the pointer is
// followed and the readings are still taken in, so that turning it on again moves nothing until
// the text cursor moves.
#pragma once

#include <cstdint>
#include <optional>

#include "magnifier/MagnifierState.h"

struct ScreenPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The point a text cursor or a focused control is shown around: the middle of its rectangle.
ScreenPoint MiddleOf(const Rect& r);

class FollowChoice {
  public:
    // The point this frame centres on, for the pointer's reading and the text cursor's place
    // (none when no text cursor or focused control is known).
    ScreenPoint Centre(ScreenPoint pointer, std::optional<ScreenPoint> textCursor);

    bool Following() const { return following_; }
    // Off: the pointer alone, from the next frame on. On: the text cursor again at its next move.
    void SetFollowing(bool on);

  private:
    bool following_ = true;
    bool onTextCursor_ = false;
    std::optional<ScreenPoint> lastPointer_;
    std::optional<ScreenPoint> lastTextCursor_;
};
