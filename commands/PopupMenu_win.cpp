#include "commands/PopupMenu.h"

#include <memory>
#include <string>

#include "commands/MenuModel.h"
#include "magnifier/MagnifierState.h"

namespace {

TMenuItem* AddItem(TMenuItem& parent, const wchar_t* caption, TNotifyEvent onClick = nullptr) {
    auto item = std::make_unique<TMenuItem>(caption);
    item->OnClick = std::move(onClick);
    return parent.Add(std::move(item));
}

}  // namespace

PopupMenuItems DefinePopupMenu(TPopupMenu& menu, const PopupMenuHandlers& h) {
    TMenuItem& root = *menu.Items();
    PopupMenuItems m;

    m.ZoomLevels1 = AddItem(root, L"Zoom Levels");
    for (std::int32_t z = kMinZoom; z <= kMaxZoom; ++z) {
        const std::wstring caption = std::to_wstring(z) + L"x";
        AddItem(*m.ZoomLevels1, caption.c_str(), [zoom = h.Zoom, z](TObject*) {
            zoom(z);
        })->SetChecked(z == kInitialZoom);
    }

    m.ColorEffects1 = AddItem(root, L"Color Effects");
    static constexpr const wchar_t* kColorCaptions[] = {L"None", L"Invert", L"Red",    L"Green",
                                                        L"Blue", L"Cyan",   L"Violet", L"Yellow"};
    for (int i = 0; i < 8; ++i) {
        const auto colour = static_cast<std::int32_t>(kColorItems[i].Color);
        AddItem(*m.ColorEffects1, kColorCaptions[i], [effect = h.ColorEffect, colour](TObject*) {
            effect(colour);
        })->SetChecked(i == 0);
    }

    m.VerticalMirror1 = AddItem(root, L"Flip Vertical", h.VerticalMirror1Click);
    m.HorizontalMirror1 = AddItem(root, L"Flip Horizontal", h.HorizontalMirror1Click);
    m.Smooth1 = AddItem(root, L"Smooth", h.Smooth1Click);
    AddItem(root, L"-");
    m.Showcursor1 = AddItem(root, L"Show cursor", h.Showcursor1Click);
    m.Showcursor1->SetChecked(true);

    m.Capturespeed1 = AddItem(root, L"Capture speed (FPS)");
    static constexpr const wchar_t* kSpeedCaptions[] = {L"10", L"20", L"30", L"40", L"50", L"60"};
    for (int i = 0; i < 6; ++i)
        AddItem(*m.Capturespeed1, kSpeedCaptions[i], [speed = h.CaptureSpeed, i](TObject*) {
            speed(i);
        })->SetChecked(i == 2);

    m.ViewModes1 = AddItem(root, L"View Modes");
    m.InsideFreezed1 = AddItem(*m.ViewModes1, L"Inside", h.InsideFreezed1Click);
    m.InsideFreezed1->SetChecked(true);
    m.Outside1 = AddItem(*m.ViewModes1, L"Outside", h.Outside1Click);

    m.N5 = AddItem(root, L"-");
    m.N5->SetVisible(false);
    m.CopyToClipboard1 = AddItem(root, L"Copy to clipboard", h.CopyToClipboard1Click);
    AddItem(root, L"-");
    m.FixWindowsize1 = AddItem(root, L"Fix Window size", h.FixWindowsize1Click);
    m.Stayontop1 = AddItem(root, L"Stay on top", h.Stayontop1Click);
    m.Stayontop1->SetChecked(true);
    m.Hide1 = AddItem(root, L"Hide", h.Hide1Click);
    AddItem(root, L"-");
    m.About1 = AddItem(root, L"About", h.About1Click);
    m.WWW1 = AddItem(root, L"WWW", h.WWW1Click);
    AddItem(root, L"-");
    m.Exit1 = AddItem(root, L"Exit", h.Exit1Click);
    return m;
}
