#include "commands/PopupMenu_win.h"

#include <cstddef>
#include <memory>

namespace {

// The items that show a look.
constexpr int kZoomLevels1 = MenuPosition("ZoomLevels1");
constexpr int kColorEffects1 = MenuPosition("ColorEffects1");
constexpr int kVerticalMirror1 = MenuPosition("VerticalMirror1");
constexpr int kHorizontalMirror1 = MenuPosition("HorizontalMirror1");
constexpr int kSmooth1 = MenuPosition("Smooth1");
constexpr int kShowcursor1 = MenuPosition("Showcursor1");
constexpr int kCapturespeed1 = MenuPosition("Capturespeed1");
constexpr int kViewModes1 = MenuPosition("ViewModes1");
constexpr int kStayontop1 = MenuPosition("Stayontop1");
constexpr int kHide1 = MenuPosition("Hide1");

TMenuItem* AddItem(TMenuItem& parent, const wchar_t* caption, TNotifyEvent onClick = nullptr) {
    auto item = std::make_unique<TMenuItem>(caption);
    item->OnClick = std::move(onClick);
    return parent.Add(std::move(item));
}

// A submenu's items, each calling its own handler.
template <typename Items, typename Clicks>
void AddItems(TMenuItem& submenu, const Items& items, const Clicks& clicks) {
    for (std::size_t i = 0; i < items.size(); ++i)
        AddItem(submenu, items[i].Caption, clicks[i]);
}

// The mark on item `index` of the submenu alone; on none when index is -1.
void CheckOnly(TMenuItem& submenu, int index) {
    for (int i = 0; i < submenu.Count(); ++i)
        submenu.Items(i)->SetChecked(i == index);
}

}  // namespace

void DefinePopupMenu(TPopupMenu& menu, const PopupMenuHandlers& h) {
    TMenuItem& root = *menu.Items();
    for (std::size_t i = 0; i < kTopLevelItems.size(); ++i)
        AddItem(root, kTopLevelItems[i].Caption, h.Commands[i])->SetVisible(kTopLevelItems[i].Visible);

    AddItems(*root.Items(kZoomLevels1), kZoomItems, h.ZoomClicks);
    for (const ColorItem& item : kColorItems) {
        const auto colour = static_cast<std::int32_t>(item.Color);
        AddItem(*root.Items(kColorEffects1), item.Caption,
                [effect = h.ColorEffect, colour](TObject*) { effect(colour); });
    }
    AddItems(*root.Items(kCapturespeed1), kCaptureSpeedItems, h.CaptureSpeedClicks);
    AddItems(*root.Items(kViewModes1), kViewItems, h.ViewClicks);

    ShowMenuLook(menu, InitialMenuLook());
}

void ShowMenuLook(TPopupMenu& menu, const MenuLook& look) {
    const TMenuItem& root = *menu.Items();
    CheckOnly(*root.Items(kZoomLevels1), look.ZoomItem);
    CheckOnly(*root.Items(kColorEffects1), look.ColorItem);
    root.Items(kVerticalMirror1)->SetChecked(look.VerticalMirror);
    root.Items(kHorizontalMirror1)->SetChecked(look.HorizontalMirror);
    root.Items(kSmooth1)->SetCaption(look.SmoothCaption);
    root.Items(kShowcursor1)->SetChecked(look.ShowCursor);
    root.Items(kShowcursor1)->SetEnabled(look.ShowCursorEnabled);
    TMenuItem& speeds = *root.Items(kCapturespeed1);
    speeds.SetEnabled(look.CaptureSpeedEnabled);
    CheckOnly(speeds, look.SpeedItem);
    TMenuItem& views = *root.Items(kViewModes1);
    views.Items(0)->SetChecked(look.Inside);
    views.Items(1)->SetChecked(look.Outside);
    root.Items(kStayontop1)->SetChecked(look.StayOnTop);
    root.Items(kHide1)->SetCaption(look.HideCaption);
}
