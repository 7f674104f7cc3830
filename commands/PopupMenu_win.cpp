#include "commands/PopupMenu_win.h"

#include <cstddef>
#include <memory>

namespace {

TMenuItem* AddItem(TMenuItem& parent, const wchar_t* caption, TNotifyEvent onClick = nullptr) {
    auto item = std::make_unique<TMenuItem>(caption);
    item->OnClick = std::move(onClick);
    return parent.Add(std::move(item));
}

// The handler of a top-level item without a submenu; none for a separator or a submenu's parent.
TNotifyEvent ClickOf(const PopupMenuHandlers& h, MenuPos position) {
    switch (position) {
        case MenuPos::VerticalMirror:
            return h.VerticalMirror1Click;
        case MenuPos::HorizontalMirror:
            return h.HorizontalMirror1Click;
        case MenuPos::Smooth:
            return h.Smooth1Click;
        case MenuPos::ShowCursor:
            return h.Showcursor1Click;
        case MenuPos::CopyToClipboard:
            return h.CopyToClipboard1Click;
        case MenuPos::FixWindowSize:
            return h.FixWindowsize1Click;
        case MenuPos::StayOnTop:
            return h.Stayontop1Click;
        case MenuPos::Hide:
            return h.Hide1Click;
        case MenuPos::About:
            return h.About1Click;
        case MenuPos::WWW:
            return h.WWW1Click;
        case MenuPos::Exit:
            return h.Exit1Click;
        default:
            return nullptr;
    }
}

// The mark on item `index` of the submenu alone; on none when index is -1.
void CheckOnly(TMenuItem& submenu, int index) {
    for (int i = 0; i < submenu.Count(); ++i)
        submenu.Items(i)->SetChecked(i == index);
}

}  // namespace

PopupMenuItems DefinePopupMenu(TPopupMenu& menu, const PopupMenuHandlers& h) {
    TMenuItem& root = *menu.Items();
    for (std::size_t i = 0; i < kTopLevelItems.size(); ++i) {
        const TopLevelItem& item = kTopLevelItems[i];
        AddItem(root, item.Caption, ClickOf(h, static_cast<MenuPos>(i)))->SetVisible(item.Visible);
    }
    const auto at = [&root](MenuPos position) { return root.Items(static_cast<int>(position)); };

    PopupMenuItems m;
    m.ZoomLevels1 = at(MenuPos::ZoomLevels);
    m.ColorEffects1 = at(MenuPos::ColorEffects);
    m.VerticalMirror1 = at(MenuPos::VerticalMirror);
    m.HorizontalMirror1 = at(MenuPos::HorizontalMirror);
    m.Smooth1 = at(MenuPos::Smooth);
    m.Showcursor1 = at(MenuPos::ShowCursor);
    m.Capturespeed1 = at(MenuPos::CaptureSpeed);
    m.ViewModes1 = at(MenuPos::ViewModes);
    m.N5 = at(MenuPos::N5);
    m.CopyToClipboard1 = at(MenuPos::CopyToClipboard);
    m.FixWindowsize1 = at(MenuPos::FixWindowSize);
    m.Stayontop1 = at(MenuPos::StayOnTop);
    m.Hide1 = at(MenuPos::Hide);
    m.About1 = at(MenuPos::About);
    m.WWW1 = at(MenuPos::WWW);
    m.Exit1 = at(MenuPos::Exit);

    for (std::size_t i = 0; i < kZoomItems.size(); ++i)
        AddItem(*m.ZoomLevels1, kZoomItems[i].Caption, h.ZoomClicks[i]);
    for (const ColorItem& item : kColorItems) {
        const auto colour = static_cast<std::int32_t>(item.Color);
        AddItem(*m.ColorEffects1, item.Caption, [effect = h.ColorEffect, colour](TObject*) { effect(colour); });
    }
    for (std::size_t i = 0; i < kCaptureSpeedItems.size(); ++i)
        AddItem(*m.Capturespeed1, kCaptureSpeedItems[i].Caption, h.CaptureSpeedClicks[i]);
    m.InsideFreezed1 = AddItem(*m.ViewModes1, kViewItems[0].Caption, h.InsideFreezed1Click);
    m.Outside1 = AddItem(*m.ViewModes1, kViewItems[1].Caption, h.Outside1Click);

    ShowMenuLook(m, kInitialMenuLook);
    return m;
}

void ShowMenuLook(PopupMenuItems& items, const MenuLook& look) {
    CheckOnly(*items.ZoomLevels1, look.ZoomItem);
    CheckOnly(*items.ColorEffects1, look.ColorItem);
    items.VerticalMirror1->SetChecked(look.VerticalMirror);
    items.HorizontalMirror1->SetChecked(look.HorizontalMirror);
    items.Smooth1->SetCaption(look.SmoothCaption);
    items.Showcursor1->SetChecked(look.ShowCursor);
    items.Showcursor1->SetEnabled(look.ShowCursorEnabled);
    items.Capturespeed1->SetEnabled(look.CaptureSpeedEnabled);
    CheckOnly(*items.Capturespeed1, look.SpeedItem);
    items.InsideFreezed1->SetChecked(look.Inside);
    items.Outside1->SetChecked(look.Outside);
    items.Stayontop1->SetChecked(look.StayOnTop);
    items.Hide1->SetCaption(look.HideCaption);
}
