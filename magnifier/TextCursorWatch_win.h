// Where the text cursor (caret) of the program in the foreground is, or its focused control when
// it shows none, in screen pixels: read from the foreground thread's GUI thread information when
// the system reports that the caret moved or the focus went elsewhere (out-of-context event hooks),
// and kept until the next report. Nothing asks other programs anything while neither happens.
// Under Wine, which reports the focus but not the caret's moves, the place is read at the frames
// that follow a key pressed or released anywhere (a low-level keyboard hook) or a focus change,
// and at a slow pace otherwise (TextCursorReadTimes); chosen once, when the watch is made. Windows
// of this program are never followed.
#pragma once

#include <windows.h>

#include <optional>

#include "classlib/KeyboardActivity.h"
#include "classlib/WinEventHook.h"
#include "magnifier/MagnifierState.h"
#include "magnifier/TextCursorReadTimes.h"

class TextCursorWatch {
  public:
    explicit TextCursorWatch(bool caretMovesReported);
    TextCursorWatch(const TextCursorWatch&) = delete;
    TextCursorWatch& operator=(const TextCursorWatch&) = delete;

    // For this frame: the text cursor's or the focused control's rectangle, if one is known.
    std::optional<Rect> Place();

  private:
    void Read();
    void FocusMoved();

    std::optional<Rect> place_;
    // Only where the caret's moves are not reported: the keys that may move it, and when to read.
    std::optional<classlib::KeyboardActivity> keys_;
    TextCursorReadTimes readTimes_;
    WinEventHook focus_;
    WinEventHook caret_;
};

// The foreground thread's text cursor, else its focused control, on the screen; none when the
// foreground window is this program's or the desktop window, or there is no focus to read.
std::optional<Rect> ForegroundTextCursor();
