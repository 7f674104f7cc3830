// The popup menu's item table: its 20 top-level items in their fixed order (code addresses them
// by position, the invisible separator included), their submenus, initial marks and the handler
// each item calls. The handlers are the main window's; the table only knows their shape.
#pragma once

#include <cstdint>
#include <functional>

#include "classlib/Menus.h"
#include "classlib/Types.h"

// What the items call. Zoom items pass their zoom (1..12), colour items their colour, capture
// speed items their index (0..5).
struct PopupMenuHandlers {
    std::function<void(std::int32_t zoom)> Zoom;
    std::function<void(std::int32_t colour)> ColorEffect;
    std::function<void(int index)> CaptureSpeed;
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

// Adds the items to an empty menu.
PopupMenuItems DefinePopupMenu(TPopupMenu& menu, const PopupMenuHandlers& handlers);
