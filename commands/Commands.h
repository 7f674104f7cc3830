// The program's commands, one identity each: every item of the popup menu that does something, and
// the one command that only a key gives (following the text cursor, which the menu's fixed table
// has no item for). The menu's items, the system-wide keys and the window's shortcut menu all run a
// command through this one table, so that a key does exactly what its menu item does: the same
// handler, the same marks afterwards, and nothing while the item is disabled.
#pragma once

#include <cstdint>
#include <optional>

#include "magnifier/MagnifierState.h"

struct MenuLook;

enum class Command : std::uint8_t {
    N1x1,
    N2x1,
    N3x1,
    N4x1,
    N5x1,
    N6x1,
    N7x1,
    N8x1,
    N9x1,
    N10x1,
    N11x1,
    N12x1,
    None1,
    Invert1,
    Red1,
    Green1,
    Blue1,
    Cyan1,
    Violet1,
    Yellow1,
    VerticalMirror1,
    HorizontalMirror1,
    Smooth1,
    Showcursor1,
    N101,
    N201,
    N301,
    N401,
    N501,
    N601,
    InsideFreezed1,
    Outside1,
    CopyToClipboard1,
    FixWindowsize1,
    Stayontop1,
    Hide1,
    About1,
    WWW1,
    Exit1,
    FollowTextCursor,
};
inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::FollowTextCursor) + 1;

// The zoom item's command for a zoom of 1..12.
constexpr Command ZoomCommand(std::int32_t zoom) {
    return static_cast<Command>(static_cast<std::int32_t>(Command::N1x1) + zoom - 1);
}

// Whether the menu's item of the command can be chosen in that look: "Show cursor" and the capture
// speeds only where the menu enables them (the live view). A command without an item always can.
bool CommandEnabled(Command command, const MenuLook& look);

// What the system-wide keys ask for.
enum class KeyAction : std::uint8_t { ZoomIn, ZoomOut, HideShow, View, FollowTextCursor };

// The menu item a key stands for in the state: zoom in and out are the next zoom item up or down
// (none at 12 or 1, as the wheel stops there), hide / show is "Hide", the view key chooses the
// other view's item, and the text cursor's key its own command. None during a drag of the window,
// when the menu cannot be open either.
std::optional<Command> CommandForKey(KeyAction action, const MagnifierState& state);
