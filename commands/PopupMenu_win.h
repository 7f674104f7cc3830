// The popup menu on the class layer: its items built from the menu's model (commands/MenuModel), in
// the model's order, with the handler each item calls, and the look of a state shown on them. The
// handlers are the main window's; the menu only knows their shape.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "classlib/Menus.h"
#include "classlib/Types.h"
#include "commands/MenuModel.h"

// What the items call. Top-level item p calls Commands[p] (none for a separator or a submenu's
// parent); zoom item i calls ZoomClicks[i] (zoom i + 1), capture speed item i CaptureSpeedClicks[i],
// view item i ViewClicks[i]; colour items pass their colour.
struct PopupMenuHandlers {
    std::array<TNotifyEvent, kTopLevelItems.size()> Commands;
    std::array<TNotifyEvent, kZoomItems.size()> ZoomClicks;
    std::function<void(std::int32_t colour)> ColorEffect;
    std::array<TNotifyEvent, kCaptureSpeedItems.size()> CaptureSpeedClicks;
    std::array<TNotifyEvent, kViewItems.size()> ViewClicks;
};

// Adds the items to an empty menu, showing the model's initial look.
void DefinePopupMenu(TPopupMenu& menu, const PopupMenuHandlers& handlers);

// Every mark, enabled state and changing caption of the look onto the menu's items.
void ShowMenuLook(TPopupMenu& menu, const MenuLook& look);
