#include "magnifier/TextCursorWatch_win.h"

// NOTE: the system raises EVENT_OBJECT_LOCATIONCHANGE with OBJID_CARET when a caret moves and
// EVENT_OBJECT_FOCUS when an object takes the focus ("Event Constants",
// learn.microsoft.com/windows/win32/winauto/event-constants). A hook cannot ask for one object
// alone: the location changes of windows and of the mouse cursor come too, and only the caret's
// are read. Under Wine 8 the focus events reach another process's out-of-context hook, the caret's
// moves do not; the keys that move a caret reach a low-level keyboard hook of this process while
// another program has the focus (docs/platform-notes.md).
TextCursorWatch::TextCursorWatch(bool caretMovesReported)
    : focus_(EVENT_OBJECT_FOCUS, [this](HWND, LONG) { FocusMoved(); }),
      caret_(EVENT_OBJECT_LOCATIONCHANGE, [this](HWND, LONG object) {
          if (object == OBJID_CARET)
              Read();
      }) {
    if (!caretMovesReported)
        keys_.emplace();
    Read();
}

std::optional<Rect> TextCursorWatch::Place() {
    if (keys_) {
        // The key's time first: it is taken on the hook's thread and may be a moment later than this frame's.
        if (const std::uint64_t key = keys_->LastKeyMs())
            readTimes_.InputAt(key);
        if (readTimes_.ReadDue(GetTickCount64()))
            Read();
    }
    return place_;
}

void TextCursorWatch::Read() {
    place_ = ForegroundTextCursor();
}

// A control that takes the focus makes its caret a moment later: where the caret's own report
// would not come, the frames after the change look again.
void TextCursorWatch::FocusMoved() {
    Read();
    if (keys_)
        readTimes_.InputAt(GetTickCount64());
}

// NOTE: GetGUIThreadInfo gives a thread's focus window and its caret (hwndCaret, rcCaret in the
// caret window's client coordinates) also for a thread of another process ("GetGUIThreadInfo
// function", "GUITHREADINFO structure", learn.microsoft.com/windows/win32/api/winuser/). A program
// that draws its own caret (browsers, many editors and office programs) has none there: only its
// focused control is found, and its caret only through UI Automation's text pattern.
//
// NOTE: the foreground window may be none ("GetForegroundWindow function"), and with the desktop
// window itself in front no program is: the desktop window covers the whole screen, the area the
// other windows are painted on ("GetDesktopWindow function"), and its middle is no place the user
// works at. Wine 8 makes it the foreground whenever a window that is not Wine's (another X client)
// takes the X focus from one of Wine's windows (docs/platform-notes.md).
std::optional<Rect> ForegroundTextCursor() {
    const HWND foreground = GetForegroundWindow();
    if (!foreground || foreground == GetDesktopWindow())
        return std::nullopt;
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(foreground, &process);
    if (!thread || process == GetCurrentProcessId())
        return std::nullopt;
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(thread, &info))
        return std::nullopt;
    if (info.hwndCaret) {
        POINT topLeft{info.rcCaret.left, info.rcCaret.top};
        if (ClientToScreen(info.hwndCaret, &topLeft))
            return Rect{topLeft.x, topLeft.y, info.rcCaret.right - info.rcCaret.left,
                        info.rcCaret.bottom - info.rcCaret.top};
    }
    RECT focused{};
    if (info.hwndFocus && GetWindowRect(info.hwndFocus, &focused))
        return Rect{focused.left, focused.top, focused.right - focused.left, focused.bottom - focused.top};
    return std::nullopt;
}
