#include "classlib/Canvas.h"

#include "classlib/Errors.h"
#include "classlib/Icon.h"

TCanvas::~TCanvas() {
    Detach();
}

void TCanvas::Attach(HDC dc) noexcept {
    Detach();
    dc_ = dc;
}

void TCanvas::Detach() noexcept {
    if (!dc_)
        return;
    // The cached pen and brush stay for the next DC; they must not stay selected in this one.
    if (originalPen_)
        ::SelectObject(dc_, originalPen_);
    if (originalBrush_)
        ::SelectObject(dc_, originalBrush_);
    originalPen_ = nullptr;
    originalBrush_ = nullptr;
    dc_ = nullptr;
}

void TCanvas::RealisePen() {
    if (!pen_ || penColor_ != Pen.Color) {
        UniquePen pen(::CreatePen(PS_SOLID, 1, ColorToRGB(Pen.Color)));
        if (!pen)
            throw EOutOfResources(L"Out of system resources");
        // Select the new pen before the old one is deleted with the swap.
        HGDIOBJ replaced = ::SelectObject(dc_, pen.get());
        if (!originalPen_)
            originalPen_ = replaced;
        pen_ = std::move(pen);
        penColor_ = Pen.Color;
    } else if (::GetCurrentObject(dc_, OBJ_PEN) != pen_.get()) {
        HGDIOBJ replaced = ::SelectObject(dc_, pen_.get());
        if (!originalPen_)
            originalPen_ = replaced;
    }
}

void TCanvas::RealiseBrush() {
    if (!brush_ || brushColor_ != Brush.Color) {
        UniqueBrush brush(::CreateSolidBrush(ColorToRGB(Brush.Color)));
        if (!brush)
            throw EOutOfResources(L"Out of system resources");
        HGDIOBJ replaced = ::SelectObject(dc_, brush.get());
        if (!originalBrush_)
            originalBrush_ = replaced;
        brush_ = std::move(brush);
        brushColor_ = Brush.Color;
    } else if (::GetCurrentObject(dc_, OBJ_BRUSH) != brush_.get()) {
        HGDIOBJ replaced = ::SelectObject(dc_, brush_.get());
        if (!originalBrush_)
            originalBrush_ = replaced;
    }
}

HDC TCanvas::Handle() {
    if (!dc_)
        return nullptr;
    RealisePen();
    RealiseBrush();
    return dc_;
}

void TCanvas::MoveTo(int x, int y) {
    if (HDC dc = Handle())
        ::MoveToEx(dc, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
    if (HDC dc = Handle())
        ::LineTo(dc, x, y);
}

void TCanvas::Draw(int x, int y, const TIcon& icon) {
    HDC dc = Handle();
    if (dc && icon.Handle())
        ::DrawIconEx(dc, x, y, icon.Handle(), /* cxWidth: natural */ 0, /* cyWidth */ 0, 0, nullptr, DI_NORMAL);
}
