// The popup menu: its 20 top-level items in their fixed order (code addresses them by
// position, the invisible separator included), their initial marks and bindings, the handlers
// that are not engine operations, and the tray icon's press handler.
#include <string>

#include "app/Unit1.h"
#include "commands/ShellOpen_win.h"
#include "magnifier/RenderPlan.h"

namespace {

TMenuItem* AddItem(TMenuItem& parent, const wchar_t* caption, TNotifyEvent onClick = nullptr) {
    auto item = std::make_unique<TMenuItem>(caption);
    item->OnClick = std::move(onClick);
    return parent.Add(std::move(item));
}

}  // namespace

void TMainForm::DefinePopupMenu() {
    TMenuItem& root = *PopupMenu1->Items();

    ZoomLevels1 = AddItem(root, L"Zoom Levels");
    for (std::int32_t z = kMinZoom; z <= kMaxZoom; ++z) {
        const std::wstring caption = std::to_wstring(z) + L"x";
        AddItem(*ZoomLevels1, caption.c_str(), [this, z](TObject*) { SetZoomLevel(z); })->SetChecked(z == 2);
    }

    ColorEffects1 = AddItem(root, L"Color Effects");
    static constexpr const wchar_t* kColorCaptions[] = {L"None", L"Invert", L"Red",    L"Green",
                                                        L"Blue", L"Cyan",   L"Violet", L"Yellow"};
    for (int i = 0; i < 8; ++i) {
        const auto colour = static_cast<std::int32_t>(kColorEffectValues[i]);
        AddItem(*ColorEffects1, kColorCaptions[i], [this, colour](TObject*) {
            SetColorEffect(colour);
        })->SetChecked(i == 0);
    }

    VerticalMirror1 = AddItem(root, L"Flip Vertical", [this](TObject* s) { VerticalMirror1Click(s); });
    HorizontalMirror1 = AddItem(root, L"Flip Horizontal", [this](TObject* s) { HorizontalMirror1Click(s); });
    Smooth1 = AddItem(root, L"Smooth", [this](TObject* s) { Smooth1Click(s); });
    AddItem(root, L"-");
    Showcursor1 = AddItem(root, L"Show cursor", [this](TObject* s) { Showcursor1Click(s); });
    Showcursor1->SetChecked(true);

    Capturespeed1 = AddItem(root, L"Capture speed (FPS)");
    static constexpr const wchar_t* kSpeedCaptions[] = {L"10", L"20", L"30", L"40", L"50", L"60"};
    for (int i = 0; i < 6; ++i)
        AddItem(*Capturespeed1, kSpeedCaptions[i], [this, i](TObject*) { SetCaptureSpeed(i); })->SetChecked(i == 2);

    ViewModes1 = AddItem(root, L"View Modes");
    InsideFreezed1 = AddItem(*ViewModes1, L"Inside", [this](TObject* s) { InsideFreezed1Click(s); });
    InsideFreezed1->SetChecked(true);
    Outside1 = AddItem(*ViewModes1, L"Outside", [this](TObject* s) { Outside1Click(s); });

    N5 = AddItem(root, L"-");
    N5->SetVisible(false);
    CopyToClipboard1 = AddItem(root, L"Copy to clipboard", [this](TObject* s) { CopyToClipboard1Click(s); });
    AddItem(root, L"-");
    FixWindowsize1 = AddItem(root, L"Fix Window size", [this](TObject* s) { FixWindowsize1Click(s); });
    Stayontop1 = AddItem(root, L"Stay on top", [this](TObject* s) { Stayontop1Click(s); });
    Stayontop1->SetChecked(true);
    Hide1 = AddItem(root, L"Hide", [this](TObject* s) { Hide1Click(s); });
    AddItem(root, L"-");
    About1 = AddItem(root, L"About", [this](TObject* s) { About1Click(s); });
    WWW1 = AddItem(root, L"WWW", [this](TObject* s) { WWW1Click(s); });
    AddItem(root, L"-");
    Exit1 = AddItem(root, L"Exit", [this](TObject* s) { Exit1Click(s); });
}

void TMainForm::TrayIcon1MouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button == mbRight) {
        // The window must be in the foreground, or the menu does not close when the user clicks
        // away from it; WM_NULL afterwards lets the menu's loop finish cleanly.
        SetForegroundWindow(Handle());
        PopupMenu1->Popup(X, Y);
        PostMessageW(Handle(), WM_NULL, 0, 0);
    }
    if (Button == mbLeft)
        ToggleVisible();
}

void TMainForm::VerticalMirror1Click(TObject*) {
    State.MirrorX = !State.MirrorX;
    Flip();
    VerticalMirror1->SetChecked(!VerticalMirror1->Checked());
}

void TMainForm::HorizontalMirror1Click(TObject*) {
    State.MirrorY = !State.MirrorY;
    Flip();
    HorizontalMirror1->SetChecked(!HorizontalMirror1->Checked());
}

void TMainForm::Showcursor1Click(TObject*) {
    if (State.ShowCursor) {
        Showcursor1->SetChecked(false);
        State.ShowCursor = false;
    } else {
        Showcursor1->SetChecked(true);
        State.ShowCursor = true;
    }
}

void TMainForm::Stayontop1Click(TObject*) {
    if (FormStyle() == fsNormal) {
        SetFormStyle(fsStayOnTop);
        Stayontop1->SetChecked(true);
    } else {
        SetFormStyle(fsNormal);
        Stayontop1->SetChecked(false);
    }
}

void TMainForm::Hide1Click(TObject*) {
    ToggleVisible();
}

void TMainForm::InsideFreezed1Click(TObject*) {
    SetViewMode(vmFreezed);
}

void TMainForm::Outside1Click(TObject*) {
    SetViewMode(vmOutside);
}

void TMainForm::WWW1Click(TObject*) {
    ShellOpen()(Handle(), WebAddress());
}

void TMainForm::Exit1Click(TObject*) {
    Close();
}
