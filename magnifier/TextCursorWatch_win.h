// Where the text cursor (caret) of the program in the foreground is, or its focused control when
// it shows none, in screen pixels: read from the foreground thread's GUI thread information when
// the system reports that the caret moved or the focus went elsewhere (out-of-context event hooks),
// and kept until the next report. Nothing asks other programs anything while neither happens.
// Under Wine, which reports the focus but not the caret's moves, the place is read again at every
// frame instead (chosen once, when the watch is made). Windows of this program are never followed.
#pragma once

#include <windows.h>

#include <optional>

#include "classlib/WinEventHook.h"
#include "magnifier/MagnifierState.h"

class TextCursorWatch {
  public:
    explicit TextCursorWatch(bool readEveryFrame);
    TextCursorWatch(const TextCursorWatch&) = delete;
    TextCursorWatch& operator=(const TextCursorWatch&) = delete;

    // For this frame: the text cursor's or the focused control's rectangle, if one is known.
    std::optional<Rect> Place();

  private:
    void Read();

    const bool readEveryFrame_;
    std::optional<Rect> place_;
    WinEventHook focus_;
    WinEventHook caret_;
};

// The foreground thread's text cursor, else its focused control, on the screen; none when the
// foreground window is this program's or the desktop window, or there is no focus to read.
std::optional<Rect> ForegroundTextCursor();
