#include "commands/MenuCommands.h"

#include "classlib/Application.h"
#include "classlib/Clipboard.h"
#include "commands/AboutU_win.h"
#include "magnifier/RenderPlan.h"

void MoveCheckMark(TMenuItem& submenu, int count, int index) {
    for (int i = 0; i < count; ++i)
        submenu.Items(i)->SetChecked(false);
    if (index >= 0)
        submenu.Items(index)->SetChecked(true);
}

void ApplyColorEffect(MagnifierState& state, TMenuItem& colorEffects, Renderer& renderer, std::int32_t c) {
    const auto effect = static_cast<std::uint32_t>(c);
    MoveCheckMark(colorEffects, static_cast<int>(kColorEffectValues.size()), ColorEffectItemIndex(effect));
    state.ColorEffect = effect;
    renderer.Flip_();
}

void ToggleSmooth(MagnifierState& state, TMenuItem& smooth, Renderer& renderer) {
    if (state.StretchMode == kStretchSharp) {
        state.StretchMode = kStretchHalftone;
        smooth.SetCaption(L"Sharp");
    } else {
        state.StretchMode = kStretchSharp;
        smooth.SetCaption(L"Smooth");
    }
    renderer.Flip();
}

void ToggleMirror(bool& mirror, TMenuItem& item, Renderer& renderer) {
    mirror = !mirror;
    // The mark is set from the flag, also when the render fails, so the two never part.
    try {
        renderer.Flip();
    } catch (...) {
        item.SetChecked(mirror);
        throw;
    }
    item.SetChecked(mirror);
}

void ToggleShowCursor(MagnifierState& state, TMenuItem& showCursor) {
    state.ShowCursor = !state.ShowCursor;
    showCursor.SetChecked(state.ShowCursor);
}

void ApplyCaptureSpeed(MagnifierState& state, TMenuItem& captureSpeed, int index) {
    MoveCheckMark(captureSpeed, static_cast<int>(kCapturePeriods.size()), index);
    state.CaptureInterval = kCapturePeriods[index];
}

void CopyPictureToClipboard(Renderer& renderer) {
    // Freed on every path, also when the clipboard refuses the copy.
    const std::unique_ptr<TBitmap> picture = renderer.CopyOfPicture();
    if (picture)
        Clipboard().Assign(*picture);
}

void ToggleStayOnTop(TForm& form, TMenuItem& stayOnTop) {
    if (form.FormStyle() == fsNormal) {
        form.SetFormStyle(fsStayOnTop);
        stayOnTop.SetChecked(true);
    } else {
        form.SetFormStyle(fsNormal);
        stayOnTop.SetChecked(false);
    }
}

void ShowAboutWindow(ShellOpener& shell) {
    Application->CreateForm(AboutForm, shell);
    AboutForm->Show();
}
