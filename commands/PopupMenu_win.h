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

// What the items call. Zoom item i calls ZoomClicks[i] (zoom i + 1), capture speed item i
// CaptureSpeedClicks[i]; colour items pass their colour.
struct PopupMenuHandlers {
    std::array<TNotifyEvent, kZoomItems.size()> ZoomClicks;
    std::function<void(std::int32_t colour)> ColorEffect;
    std::array<TNotifyEvent, kCaptureSpeedItems.size()> CaptureSpeedClicks;
    TNotifyEvent VerticalMirror1Click, HorizontalMirror1Click, Smooth1Click, Showcursor1Click, InsideFreezed1Click,
        Outside1Click, CopyToClipboard1Click, FixWindowsize1Click, Stayontop1Click, Hide1Click, About1Click, WWW1Click,
        Exit1Click;
};

// The items that code addresses by name; all of them are also reachable by position.
struct PopupMenuItems {
    TMenuItem* ZoomLevels1 = nullptr;
    TMenuItem* ColorEffects1 = nullptr;
    TMenuItem* VerticalMirror1 = nullptr;
    TMenuItem* HorizontalMirror1 = nullptr;
    TMenuItem* Smooth1 = nullptr;
    TMenuItem* Showcursor1 = nullptr;
    TMenuItem* Capturespeed1 = nullptr;
    TMenuItem* ViewModes1 = nullptr;
    TMenuItem* InsideFreezed1 = nullptr;
    TMenuItem* Outside1 = nullptr;
    TMenuItem* N5 = nullptr;
    TMenuItem* CopyToClipboard1 = nullptr;
    TMenuItem* FixWindowsize1 = nullptr;
    TMenuItem* Stayontop1 = nullptr;
    TMenuItem* Hide1 = nullptr;
    TMenuItem* About1 = nullptr;
    TMenuItem* WWW1 = nullptr;
    TMenuItem* Exit1 = nullptr;
};

// Adds the items to an empty menu, showing the model's initial look.
PopupMenuItems DefinePopupMenu(TPopupMenu& menu, const PopupMenuHandlers& handlers);

// Every mark, enabled state and changing caption of the look onto the items.
void ShowMenuLook(PopupMenuItems& items, const MenuLook& look);
