// The menu's commands that are neither a change of the magnifier nor of the menu: the clipboard
// copy, the window's stay-on-top style and the About window.
#pragma once

#include "classlib/Bitmap.h"
#include "classlib/Form.h"
#include "commands/ShellOpen_win.h"

// The window's picture onto the clipboard; nothing without one. Clipboard errors go on to the
// caller.
void CopyPictureToClipboard(TBitmap* picture);
// Normal <-> stay on top.
void ToggleStayOnTop(TForm& form);
// A new About window, shown.
void ShowAboutWindow(ShellOpener& shell);
