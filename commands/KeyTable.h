// The system-wide keys as the user reads them: each key's action, its name and what it does, all
// with Ctrl+Shift, and the lines of the tray icon's tooltip that name the keys in force and say
// whether the text cursor is followed. Which keys are in force is known only once they are
// registered: a key that another program already holds is left out.
//
// Why Ctrl+Shift with "+", "-", F7, F8 and F9: Windows keeps the Win key's combinations for itself
// (and Win+Plus, Win+Minus, Win+Esc for its own magnifier, which also takes Ctrl+Alt with F, L, D,
// M, I, R, the arrows and the wheel while it runs). Ctrl+Alt is AltGr on many layouts, where it
// types ("@", "~", the euro sign), and Alt with a letter opens the menus of the program in front. Ctrl+Shift types
// nothing on any layout; the "+" and "-" keys are there on every layout (VK_OEM_PLUS, VK_OEM_MINUS)
// and the function keys do not depend on it at all.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "commands/Commands.h"

struct KeyName {
    KeyAction Action;
    const wchar_t* Key;   // after "Ctrl+Shift+"
    const wchar_t* Does;  // for the tooltip
};

inline constexpr std::array<KeyName, 5> kKeyNames = {{
    {KeyAction::ZoomIn, L"+", L"zoom in"},
    {KeyAction::ZoomOut, L"-", L"zoom out"},
    {KeyAction::HideShow, L"F8", L"hide"},
    {KeyAction::View, L"F9", L"view"},
    {KeyAction::FollowTextCursor, L"F7", L"text cursor"},
}};

// The tray icon's tooltip: the window's fixed lines (shown or hidden), then, while it is shown,
// whether the text cursor is followed (with its key when in force) and the other keys in force;
// while it is hidden, the key that shows it, when in force. Within the 127 characters a
// notification-area tooltip shows.
std::wstring TrayHint(bool shown, bool followingTextCursor, const std::vector<KeyAction>& inForce);
