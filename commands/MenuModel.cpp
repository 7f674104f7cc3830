#include "commands/MenuModel.h"

#include <cstddef>

namespace {

template <typename Items, typename Value, typename Field>
int IndexOf(const Items& items, Value value, Field field) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].*field == value)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int ZoomItemIndex(std::int32_t zoom) {
    return IndexOf(kZoomItems, zoom, &ZoomItem::Zoom);
}

int ColorEffectItemIndex(std::uint32_t colorEffect) {
    return IndexOf(kColorItems, colorEffect, &ColorItem::Color);
}

int CaptureSpeedItemIndex(std::int32_t period) {
    return IndexOf(kCaptureSpeedItems, period, &CaptureSpeedItem::Period);
}

MenuLook MenuLookFor(const MagnifierState& state, bool windowShown, bool stayOnTop) {
    const bool live = state.ViewMode == vmOutside;
    return {
        /* ZoomItem */ ZoomItemIndex(state.ZoomFactor),
        /* ColorItem */ ColorEffectItemIndex(state.ColorEffect),
        /* SpeedItem */ CaptureSpeedItemIndex(state.CaptureInterval),
        /* VerticalMirror */ state.MirrorX,
        /* HorizontalMirror */ state.MirrorY,
        /* SmoothCaption */ state.StretchMode == kStretchHalftone ? L"Sharp" : L"Smooth",
        /* ShowCursor */ state.ShowCursor,
        /* ShowCursorEnabled */ live,
        /* CaptureSpeedEnabled */ live,
        /* Inside */ state.ViewMode == vmFreezed,
        /* Outside */ live,
        /* StayOnTop */ stayOnTop,
        /* HideCaption */ windowShown ? L"Hide" : L"Show",
    };
}

MenuLook InitialMenuLook() {
    MagnifierState defaults;
    SetCreationDefaults(defaults, ScreenSize{});
    defaults.ViewMode = vmFreezed;  // the definition checks "Inside"; creation then picks the live view
    MenuLook look = MenuLookFor(defaults, /* windowShown */ true, /* stayOnTop */ true);
    look.ShowCursorEnabled = true;
    look.CaptureSpeedEnabled = true;
    return look;
}
