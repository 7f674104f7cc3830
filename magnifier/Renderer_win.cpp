#include "magnifier/Renderer_win.h"

#include <algorithm>

Renderer::Renderer(SurfaceOps& ops, const MagnifierState& state) : ops_(ops), state_(state) {}

Renderer::~Renderer() = default;

void Renderer::CreateBorderPen() {
    borderPen_ = ops_.MakeBorderPen();
}

void Renderer::DeleteBorderPen() {
    borderPen_.reset();
}

void Renderer::StartMagnifying(const Desktop& desktop) {
    // All four or none: an error while they are made leaves none.
    Surfaces made = ops_.MakeSurfaces({{std::max(desktop.Virtual.Width, 1), std::max(desktop.Virtual.Height, 1)},
                                       {std::max(state_.WindowWidth, 1), std::max(state_.WindowHeight, 1)}});
    // The copy of the last picture sent is made before the surfaces are kept: every present reads
    // it, so surfaces without it must never be left behind.
    std::vector<std::uint32_t> presented(static_cast<std::size_t>(made.Output->Width()) * made.Output->Height(), 0);
    surfaces_ = std::move(made);
    presentedPixels_ = std::move(presented);
    origin_ = {desktop.Virtual.Left, desktop.Virtual.Top};
    Capture();
}

void Renderer::FitWindowSurfaces(std::int32_t width, std::int32_t height) {
    if (!surfaces_.Snapshot || !surfaces_.Output ||
        (width <= surfaces_.Output->Width() && height <= surfaces_.Output->Height()))
        return;
    // Half as large again as before, so that a resize drag makes them again a few times, not at
    // every step; never larger than the desktop's picture unless the window is.
    const auto grown = [](std::int32_t needed, std::int32_t now, std::int32_t desktop) {
        return std::max(needed, std::min(now + now / 2, desktop));
    };
    const ScreenSize size{grown(width, surfaces_.Output->Width(), surfaces_.Snapshot->Width()),
                          grown(height, surfaces_.Output->Height(), surfaces_.Snapshot->Height())};
    Surfaces made = ops_.MakeSurfaces({{}, size});
    std::vector<std::uint32_t> presented(static_cast<std::size_t>(size.Width) * size.Height, 0);
    surfaces_.Scratch = std::move(made.Scratch);
    surfaces_.Stretched = std::move(made.Stretched);
    surfaces_.Output = std::move(made.Output);
    presentedPixels_ = std::move(presented);
    // The copy of the last picture went with the old Output.
    presentForced_ = true;
}

void Renderer::FinishMagnifying() {
    surfaces_ = Surfaces{};
    // Its memory goes too (assigning {} would keep it).
    presentedPixels_ = std::vector<std::uint32_t>();
    presentForced_ = true;
}

std::optional<ScreenSize> Renderer::SurfaceSize() const {
    if (!surfaces_.Snapshot)
        return std::nullopt;
    return ScreenSize{surfaces_.Snapshot->Width(), surfaces_.Snapshot->Height()};
}

void Renderer::Capture() {
    presentForced_ = true;
    if (!surfaces_.Snapshot)
        return;
    WindowDc screenDc = ops_.ScreenContext();
    ops_.Blit(surfaces_.Snapshot->Canvas().Handle(), {0, 0, surfaces_.Snapshot->Width(), surfaces_.Snapshot->Height()},
              screenDc.get(), origin_.X, origin_.Y, RasterOp::CaptureCopy);
}

void Renderer::RenderOutput(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    if (!surfaces_.Snapshot || !surfaces_.Stretched || !surfaces_.Output)
        return;
    const std::int32_t w = state_.WindowWidth;
    const std::int32_t h = state_.WindowHeight;
    FitWindowSurfaces(w, h);
    HDC stretched = surfaces_.Stretched->Canvas().Handle();
    ops_.SetStretchMode(stretched, state_.StretchMode);
    ops_.SetStretchMode(surfaces_.Output->Canvas().Handle(), state_.StretchMode);
    surfaces_.Output->Canvas().Brush.Color = state_.ColorEffect;

    const StretchSource src = MirroredSource(InSnapshot({left, top, width, height}), state_.MirrorX, state_.MirrorY);
    HDC snapshot = surfaces_.Snapshot->Canvas().Handle();
    const Rect picture{0, 0, w, h};
    switch (EffectPathFor(state_.ColorEffect)) {
        case EffectPath::Direct:
            ops_.Stretch(surfaces_.Output->Canvas().Handle(), w, h, snapshot, src);
            break;
        case EffectPath::Invert:
            ops_.Stretch(stretched, w, h, snapshot, src);
            ops_.Blit(surfaces_.Output->Canvas().Handle(), picture, stretched, 0, 0, RasterOp::InvertCopy);
            break;
        case EffectPath::Mask:
            ops_.Stretch(stretched, w, h, snapshot, src);
            // Taking the handle selects the brush of the effect's colour for MergeCopy.
            ops_.Blit(surfaces_.Output->Canvas().Handle(), picture, stretched, 0, 0, RasterOp::MergeCopy);
            break;
    }
    DrawBorder(surfaces_.Output->Canvas(), 0, 0, w, h);
}

void Renderer::PresentOutput(bool withPosition) {
    if (!surfaces_.Output)
        return;
    const bool pictureChanged = MakeOutputOpaque();
    const SIZE size{state_.WindowWidth, state_.WindowHeight};
    const bool placed = !withPosition || (presentedPosition_ && presentedPosition_->x == state_.WindowLeft &&
                                          presentedPosition_->y == state_.WindowTop);
    if (presentForced_ || pictureChanged || size.cx != presentedSize_.cx || size.cy != presentedSize_.cy ||
        state_.ViewMode != presentedView_ || !placed)
        UpdateWindow(withPosition);
}

bool Renderer::MakeOutputOpaque() {
    if (!surfaces_.Output)
        return false;
    const std::int32_t w = std::min(state_.WindowWidth, surfaces_.Output->Width());
    const std::int32_t h = std::min(state_.WindowHeight, surfaces_.Output->Height());
    if (w <= 0 || h <= 0)
        return false;
    // NOTE: with ULW_OPAQUE Wine shows black wherever the alpha byte is 0, and GDI writes 0
    // there; Windows ignores it. Opaque pixels show correctly on both.
    std::uint32_t* bits = surfaces_.Output->Bits();
    const std::size_t stride = static_cast<std::size_t>(surfaces_.Output->Width());
    bool changed = false;
    // Row by row, while the row is still in the cache: the alpha bytes and the comparison with the
    // copy in one pass, then only the rows that differ are copied, so a small change costs little
    // more than a still picture, also at the size of the screen. Plain loops rather than
    // memcmp/memcpy: the C runtime's memcmp compares byte by byte (10% of a still frame under
    // Wine), while these loops are vectorised.
    for (std::int32_t y = 0; y < h; ++y) {
        std::uint32_t* row = bits + static_cast<std::size_t>(y) * stride;
        std::uint32_t* kept = presentedPixels_.data() + static_cast<std::size_t>(y) * stride;
        std::uint32_t difference = 0;
        for (std::int32_t x = 0; x < w; ++x) {
            const std::uint32_t pixel = row[x] | 0xFF000000u;
            row[x] = pixel;
            difference |= pixel ^ kept[x];
        }
        if (difference != 0) {
            for (std::int32_t x = 0; x < w; ++x)
                kept[x] = row[x];
            changed = true;
        }
    }
    return changed;
}

void Renderer::UpdateWindow(bool withPosition) {
    if (!surfaces_.Output)
        return;
    const POINT position{state_.WindowLeft, state_.WindowTop};
    const SIZE size{state_.WindowWidth, state_.WindowHeight};
    const bool shown =
        ops_.UpdateLayered(window_, withPosition ? &position : nullptr, size, surfaces_.Output->Canvas().Handle());
    // A failed update may have left anything on the screen: the next one is sent whatever it shows.
    presentForced_ = !shown;
    presentedSize_ = size;
    presentedView_ = state_.ViewMode;
    if (withPosition)
        presentedPosition_ = position;
}

void Renderer::Flip() {
    RenderOutput(state_.SourceLeft, state_.SourceTop, state_.SourceWidth, state_.SourceHeight);
    PresentOutput(true);
}

void Renderer::Flip_() {
    RenderOutput(state_.SourceLeft, state_.SourceTop, state_.SourceWidth, state_.SourceHeight);
    PresentOutput(false);
}

void Renderer::DrawBorder(TCanvas& canvas,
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

    // Each edge begun by its own move: top and left from the top-left corner, right downwards,
    // bottom to the right, so the bottom-right pixel is the end of two and stays black.
    const LineSegment dashed[] = {
        {{left, top}, {r, top}},
        {{r, top}, {r, b}},
        {{left, top}, {left, b}},
        {{left, b}, {r, b}},
    };
    ops_.DrawLines(canvas.Handle(), borderPen_.get(), dashed);
}

void Renderer::RefreshSnapshot(const Rect& u, const Rect& p, const Rect& c) {
    if (!surfaces_.Snapshot || !surfaces_.Scratch)
        return;
    FitWindowSurfaces(u.Width, u.Height);
    // Scratch holds u with its top-left corner at (0, 0).
    const auto inScratch = [&u](const Rect& r) { return Rect{r.Left - u.Left, r.Top - u.Top, r.Width, r.Height}; };
    HDC scratch = surfaces_.Scratch->Canvas().Handle();
    HDC snapshot = surfaces_.Snapshot->Canvas().Handle();
    {
        WindowDc screen = ops_.ScreenContext();
        ops_.Blit(scratch, inScratch(u), screen.get(), u.Left, u.Top, RasterOp::CaptureCopy);
    }
    const Rect pInSnapshot = InSnapshot(p);
    const Rect cInScratch = inScratch(c);
    ops_.Blit(scratch, inScratch(p), snapshot, pInSnapshot.Left, pInSnapshot.Top, RasterOp::Copy);
    ops_.Blit(snapshot, InSnapshot(c), scratch, cInScratch.Left, cInScratch.Top, RasterOp::Copy);
}

std::unique_ptr<TBitmap> Renderer::CopyOfPicture() {
    if (!surfaces_.Output)
        return nullptr;
    auto picture = std::make_unique<TBitmap>();
    picture->SetSize(state_.WindowWidth, state_.WindowHeight);
    ops_.Blit(picture->Canvas().Handle(), {0, 0, state_.WindowWidth, state_.WindowHeight},
              surfaces_.Output->Canvas().Handle(), 0, 0, RasterOp::Copy);
    return picture;
}

void Renderer::CaptureSource(const Rect& source) {
    if (!surfaces_.Snapshot)
        return;
    HDC snapshot = surfaces_.Snapshot->Canvas().Handle();
    WindowDc screen = ops_.ScreenContext();
    ops_.Blit(snapshot, InSnapshot(source), screen.get(), source.Left, source.Top, RasterOp::CaptureCopy);
}

void Renderer::BlankWindow(const Rect& window) {
    if (!surfaces_.Snapshot)
        return;
    // Wherever the window stands, also across two monitors: Snapshot holds the whole desktop.
    const Rect blanked = InSnapshot(window);
    ops_.Blit(surfaces_.Snapshot->Canvas().Handle(), blanked, nullptr, 0, 0, RasterOp::Blackness);
    DrawBorder(surfaces_.Snapshot->Canvas(), blanked.Left, blanked.Top, blanked.Width, blanked.Height);
}

void Renderer::DrawCursor(const CursorSample& cursor) {
    if (!surfaces_.Snapshot)
        return;
    CursorSample inSnapshot = cursor;
    inSnapshot.Position.x -= origin_.X;
    inSnapshot.Position.y -= origin_.Y;
    ops_.DrawCursor(surfaces_.Snapshot->Canvas().Handle(), inSnapshot);
}
