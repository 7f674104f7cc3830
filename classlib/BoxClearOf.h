// A message box kept clear of a window that would stand over it.
#pragma once

#include <windows.h>

namespace classlib {

// MessageBoxW(owner, text, caption, type), with the box moved, when it appears, the least distance
// that puts it clear of `clearOf` inside its monitor's work area. With no `clearOf`, a hidden one,
// one that does not overlap the box, or no such place, the box stays where the system put it.
int MessageBoxClearOf(HWND clearOf, HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

}  // namespace classlib
