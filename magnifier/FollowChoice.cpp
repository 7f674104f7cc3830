#include "magnifier/FollowChoice.h"

ScreenPoint MiddleOf(const Rect& r) {
    return {r.Left + r.Width / 2, r.Top + r.Height / 2};
}

ScreenPoint FollowChoice::Centre(ScreenPoint pointer, std::optional<ScreenPoint> textCursor) {
    const bool first = !lastPointer_;
    const bool pointerMoved = !first && pointer != *lastPointer_;
    const bool textCursorMoved = !first && textCursor && textCursor != lastTextCursor_;
    lastPointer_ = pointer;
    // A text cursor that goes (the focus left for a window without one) is no move: the region
    // stays at its last place until something moves.
    if (textCursor)
        lastTextCursor_ = textCursor;

    // In one frame both may have moved (a click into text): the hand on the mouse wins.
    if (!following_ || pointerMoved)
        onTextCursor_ = false;
    else if (textCursorMoved)
        onTextCursor_ = true;
    return onTextCursor_ && lastTextCursor_ ? *lastTextCursor_ : pointer;
}

void FollowChoice::SetFollowing(bool on) {
    following_ = on;
    if (!on)
        onTextCursor_ = false;
}
