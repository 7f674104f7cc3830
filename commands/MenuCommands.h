// The work of the menu's commands that is neither a drag nor a change of view: the check marks
// that mirror the state, the toggles that re-render, the capture speed, the clipboard copy, the
// window's stay-on-top style, the web address and the About window. The main window's handlers
// call these with its state, its renderer and the items concerned.
#pragma once

#include <windows.h>

#include <cstdint>

#include "classlib/Form.h"
#include "classlib/Menus.h"
#include "commands/ShellOpen_win.h"
#include "magnifier/MagnifierState.h"
#include "magnifier/Renderer.h"

// Takes the check mark from the first `count` items of the submenu, in index order, then gives it
// to item `index` (none when index is negative).
void MoveCheckMark(TMenuItem& submenu, int count, int index);

// The colour effect's mark (none for a value without an item), ColorEffect, then a render that
// leaves the window in place.
void ApplyColorEffect(MagnifierState& state, TMenuItem& colorEffects, Renderer& renderer, std::int32_t c);
// Sharp <-> smooth; the caption names the mode the next click selects. Renders with position.
void ToggleSmooth(MagnifierState& state, TMenuItem& smooth, Renderer& renderer);
// Flips a mirror flag, renders with position, then sets the item's mark from the flag (also
// when the render fails).
void ToggleMirror(bool& mirror, TMenuItem& item, Renderer& renderer);
// ShowCursor and its mark.
void ToggleShowCursor(MagnifierState& state, TMenuItem& showCursor);
// The period of capture speed `index` into CaptureInterval, and its mark. The caller gives the
// period to the timer.
void ApplyCaptureSpeed(MagnifierState& state, TMenuItem& captureSpeed, int index);
// The window's picture onto the clipboard; nothing without surfaces. Clipboard errors go on to
// the caller, the temporary bitmap freed.
void CopyPictureToClipboard(Renderer& renderer);
// Normal <-> stay on top, and the item's mark.
void ToggleStayOnTop(TForm& form, TMenuItem& stayOnTop);
// A new About window, shown.
void ShowAboutWindow(ShellOpener& shell);
