// A message box kept clear of a window that would stand over it.
#pragma once

#include <windows.h>

namespace classlib {

// MessageBoxW(owner, text, caption, type), with the box moved, when it appears, the least distance
// that puts it clear of `clearOf` inside its monitor's work area. With no `clearOf`, a hidden one,
// one that does not overlap the box, or no such place, the box stays where the system put it.
int MessageBoxClearOf(HWND clearOf, HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

// The rectangle `box` moved the least distance (across plus down) so that it lies inside `area` and
// does not overlap `avoid`; `box` itself when it does not overlap `avoid` or no such place is.
RECT PlaceClearOf(const RECT& box, const RECT& avoid, const RECT& area);

}  // namespace classlib
