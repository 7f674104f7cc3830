// The popup menu on the class layer: its items built from the menu's model (commands/MenuModel), in
// the model's order, each running its command, and the look of a state shown on them. The commands
// are run by the main window; the menu only hands their identity on.
#pragma once

#include <functional>

#include "classlib/Menus.h"
#include "classlib/Types.h"
#include "commands/MenuModel.h"

// What the items call: each item that does something runs its command (MenuModel's tables) through
// the main window's one table of commands; the menu knows nothing of what a command does.
using CommandRunner = std::function<void(Command)>;

// Adds the items to an empty menu, showing the model's initial look.
void DefinePopupMenu(TPopupMenu& menu, const CommandRunner& run);

// Every mark, enabled state and changing caption of the look onto the menu's items.
void ShowMenuLook(TPopupMenu& menu, const MenuLook& look);
