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

namespace {

// Selects the cached object of one kind (pen or brush) into the DC, made anew when its colour
// changed. The first object it replaces in the DC is kept in original, for Detach to put back.
template <class T, class Make>
void Realise(HDC dc,
             UniqueGdiObject<T>& cached,
             TColor& cachedColor,
             TColor color,
             UINT objectType,
             HGDIOBJ& original,
             Make make) {
    if (!cached || cachedColor != color) {
        UniqueGdiObject<T> object(make(ColorToRGB(color)));
        if (!object)
            throw EOutOfResources(L"Out of system resources");
        // Select the new object before the old one is deleted with the swap.
        HGDIOBJ replaced = ::SelectObject(dc, object.get());
        if (!original)
            original = replaced;
        cached = std::move(object);
        cachedColor = color;
    } else if (::GetCurrentObject(dc, objectType) != cached.get()) {
        HGDIOBJ replaced = ::SelectObject(dc, cached.get());
        if (!original)
            original = replaced;
    }
}

}  // namespace

void TCanvas::RealisePen() {
    Realise(dc_, pen_, penColor_, Pen.Color, OBJ_PEN, originalPen_,
            [](COLORREF rgb) { return ::CreatePen(PS_SOLID, 1, rgb); });
}

void TCanvas::RealiseBrush() {
    Realise(dc_, brush_, brushColor_, Brush.Color, OBJ_BRUSH, originalBrush_,
            [](COLORREF rgb) { return ::CreateSolidBrush(rgb); });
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

void TCanvas::Draw(int x, int y, TIconHandle icon) {
    HDC dc = Handle();
    if (dc && icon.Handle())
        ::DrawIconEx(dc, x, y, icon.Handle(), /* cxWidth: natural */ 0, /* cyWidth */ 0, 0, nullptr, DI_NORMAL);
}
