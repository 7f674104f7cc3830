// Surfaces and the render pipeline: the four screen-sized surfaces, the whole-screen capture,
// the stretch with mirroring and colour effect into Output, the border, the layered-window
// update, and the three commands that only change how the picture is rendered or where it goes.
#include <memory>

#include "app/Unit1.h"
#include "classlib/Clipboard.h"
#include "magnifier/RenderPlan.h"

namespace {

// NOTE: SetStretchBltMode(dc, 0) is rejected and the DC keeps its mode, and our surfaces keep
// their DCs between renders, so a DC once set to HALFTONE would stay smooth. Sharp rendering
// therefore sets pixel replication explicitly.
void ApplyStretchMode(HDC dc, std::int32_t mode) {
    if (mode == kStretchHalftone) {
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
    } else {
        SetStretchBltMode(dc, COLORONCOLOR);
    }
}

std::unique_ptr<TBitmap> MakeSurface(ScreenSize screen) {
    auto surface = std::make_unique<TBitmap>();
    surface->SetSize(screen.Width, screen.Height);
    return surface;
}

}  // namespace

void TMainForm::StartMagnifying() {
    // All four or none: when one cannot be made, those made before it are freed again.
    auto snapshot = MakeSurface(CurrentScreenSize());
    auto scratch = MakeSurface(CurrentScreenSize());
    auto stretched = MakeSurface(CurrentScreenSize());
    auto output = MakeSurface(CurrentScreenSize());
    Snapshot = std::move(snapshot);
    Scratch = std::move(scratch);
    Stretched = std::move(stretched);
    Output = std::move(output);
    Capture();
}

void TMainForm::FinishMagnifying() {
    Timer1->SetEnabled(false);
    Snapshot.reset();
    Scratch.reset();
    Stretched.reset();
    Output.reset();
}

void TMainForm::Capture() {
    if (!Snapshot)
        return;
    const ScreenSize screen = CurrentScreenSize();
    WindowDc screenDc(GetDesktopWindow());
    BitBlt(Snapshot->Canvas().Handle(), 0, 0, screen.Width, screen.Height, screenDc.get(), 0, 0, SRCCOPY | CAPTUREBLT);
}

void TMainForm::RenderOutput(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    if (!Snapshot || !Stretched || !Output)
        return;
    const std::int32_t w = State.WindowWidth;
    const std::int32_t h = State.WindowHeight;
    HDC stretched = Stretched->Canvas().Handle();
    ApplyStretchMode(stretched, State.StretchMode);
    ApplyStretchMode(Output->Canvas().Handle(), State.StretchMode);
    Output->Canvas().Brush.Color = State.ColorEffect;

    const StretchSource src = MirroredSource({left, top, width, height}, State.MirrorX, State.MirrorY);
    HDC snapshot = Snapshot->Canvas().Handle();
    switch (EffectPathFor(State.ColorEffect)) {
        case EffectPath::Direct:
            StretchBlt(Output->Canvas().Handle(), 0, 0, w, h, snapshot, src.X, src.Y, src.Width, src.Height, SRCCOPY);
            break;
        case EffectPath::Invert:
            StretchBlt(stretched, 0, 0, w, h, snapshot, src.X, src.Y, src.Width, src.Height, SRCCOPY);
            BitBlt(Output->Canvas().Handle(), 0, 0, w, h, stretched, 0, 0, NOTSRCCOPY);
            break;
        case EffectPath::Mask:
            StretchBlt(stretched, 0, 0, w, h, snapshot, src.X, src.Y, src.Width, src.Height, SRCCOPY);
            // Taking the handle selects the brush of the effect's colour for MERGECOPY.
            BitBlt(Output->Canvas().Handle(), 0, 0, w, h, stretched, 0, 0, MERGECOPY);
            break;
    }
    DrawBorder(Output->Canvas(), 0, 0, w, h);
}

void TMainForm::PresentOutput(bool withPosition) {
    if (!Output)
        return;
    const std::int32_t w = std::min(State.WindowWidth, Output->Width());
    const std::int32_t h = std::min(State.WindowHeight, Output->Height());
    // NOTE: with ULW_OPAQUE Wine shows black wherever the alpha byte is 0, and GDI writes 0
    // there; Windows ignores it. Opaque pixels show correctly on both.
    std::uint32_t* bits = Output->Bits();
    const std::int32_t stride = Output->Width();
    for (std::int32_t y = 0; y < h; ++y) {
        std::uint32_t* row = bits + static_cast<std::size_t>(y) * stride;
        for (std::int32_t x = 0; x < w; ++x)
            row[x] |= 0xFF000000u;
    }
    POINT position{State.WindowLeft, State.WindowTop};
    SIZE size{State.WindowWidth, State.WindowHeight};
    POINT origin{0, 0};
    UpdateLayeredWindow(Handle(), /* hdcDst */ nullptr, withPosition ? &position : nullptr, &size,
                        Output->Canvas().Handle(), &origin, /* crKey */ 0, /* pblend */ nullptr, ULW_OPAQUE);
}

void TMainForm::Flip() {
    RenderOutput(State.SourceLeft, State.SourceTop, State.SourceWidth, State.SourceHeight);
    PresentOutput(true);
}

void TMainForm::Flip_() {
    RenderOutput(State.SourceLeft, State.SourceTop, State.SourceWidth, State.SourceHeight);
    PresentOutput(false);
}

void TMainForm::DrawBorder(TCanvas& canvas,
                           std::int32_t left,
                           std::int32_t top,
                           std::int32_t width,
                           std::int32_t height) {
    const std::int32_t r = left + width - 1;
    const std::int32_t b = top + height - 1;
    canvas.Pen.Color = clBlack;
    canvas.MoveTo(left, top);
    canvas.LineTo(r, top);
    canvas.LineTo(r, b);
    canvas.LineTo(left, b);
    canvas.LineTo(left, top);

    HDC dc = canvas.Handle();
    // NOTE: in OPAQUE mode the gaps of a styled line are filled with the background colour.
    const int oldBkMode = SetBkMode(dc, TRANSPARENT);
    {
        SelectScope pen(dc, BorderPen.get());
        MoveToEx(dc, left, top, nullptr);
        LineTo(dc, r, top);
        MoveToEx(dc, r, top, nullptr);
        LineTo(dc, r, b);
        MoveToEx(dc, left, top, nullptr);
        LineTo(dc, left, b);
        MoveToEx(dc, left, b, nullptr);
        LineTo(dc, r, b);
    }
    SetBkMode(dc, oldBkMode);
}

void TMainForm::SetColorEffect(std::int32_t c) {
    const auto effect = static_cast<std::uint32_t>(c);
    for (int i = 0; i < 8; ++i)
        ColorEffects1->Items(i)->SetChecked(false);
    const int item = ColorEffectItemIndex(effect);
    if (item >= 0)
        ColorEffects1->Items(item)->SetChecked(true);
    State.ColorEffect = effect;
    Flip_();
}

void TMainForm::Smooth1Click(TObject*) {
    if (State.StretchMode == kStretchSharp) {
        State.StretchMode = kStretchHalftone;
        Smooth1->SetCaption(L"Sharp");
    } else {
        State.StretchMode = kStretchSharp;
        Smooth1->SetCaption(L"Smooth");
    }
    Flip();
}

void TMainForm::CopyToClipboard1Click(TObject*) {
    if (!Output)
        return;
    // Freed on every path, also when the clipboard refuses the copy.
    auto picture = std::make_unique<TBitmap>();
    picture->SetSize(State.WindowWidth, State.WindowHeight);
    BitBlt(picture->Canvas().Handle(), 0, 0, State.WindowWidth, State.WindowHeight, Output->Canvas().Handle(), 0, 0,
           SRCCOPY);
    Clipboard().Assign(*picture);
}
