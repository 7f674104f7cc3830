#include "commands/PopupMenu_win.h"

#include <memory>
#include <optional>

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

TMenuItem* AddItem(TMenuItem& parent,
                   const wchar_t* caption,
                   const CommandRunner& run,
                   std::optional<Command> command) {
    auto item = std::make_unique<TMenuItem>(caption);
    if (command)
        item->OnClick = [run, c = *command](TObject*) { run(c); };
    return parent.Add(std::move(item));
}

// A submenu's items, each running its own command.
template <typename Items>
void AddItems(TMenuItem& submenu, const Items& items, const CommandRunner& run) {
    for (const auto& item : items)
        AddItem(submenu, item.Caption, run, item.Runs);
}

// The mark on item `index` of the submenu alone; on none when index is -1.
void CheckOnly(TMenuItem& submenu, int index) {
    for (int i = 0; i < submenu.Count(); ++i)
        submenu.Items(i)->SetChecked(i == index);
}

}  // namespace

void DefinePopupMenu(TPopupMenu& menu, const CommandRunner& run) {
    TMenuItem& root = *menu.Items();
    for (const TopLevelItem& item : kTopLevelItems)
        AddItem(root, item.Caption, run, item.Runs)->SetVisible(item.Visible);

    AddItems(*root.Items(kZoomLevels1), kZoomItems, run);
    AddItems(*root.Items(kColorEffects1), kColorItems, run);
    AddItems(*root.Items(kCapturespeed1), kCaptureSpeedItems, run);
    AddItems(*root.Items(kViewModes1), kViewItems, run);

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
