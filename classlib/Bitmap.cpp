#include "classlib/Bitmap.h"

#include "classlib/Errors.h"

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() = default;

void TBitmap::EnsureDc() {
    if (dc_)
        return;
    UniqueDc dc(::CreateCompatibleDC(nullptr));
    if (!dc)
        throw EOutOfResources(L"Out of system resources");
    dc_ = std::move(dc);
    canvas_.Attach(dc_.get());
}

void TBitmap::SetSize(int w, int h) {
    EnsureDc();
    if (w <= 0 || h <= 0) {
        selection_.reset();
        bitmap_.reset();
        bits_ = nullptr;
        width_ = 0;
        height_ = 0;
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(::CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits)
        throw EOutOfResources(L"Out of system resources");
    // Put the DC's own bitmap back before the old section is deleted, then select the new one.
    selection_.reset();
    bitmap_ = std::move(bitmap);
    selection_ = SelectScope(dc_.get(), bitmap_.get());
    bits_ = static_cast<std::uint32_t*>(bits);
    width_ = w;
    height_ = h;
}

TCanvas& TBitmap::Canvas() {
    EnsureDc();
    return canvas_;
}

std::uint32_t* TBitmap::Bits() {
    ::GdiFlush();
    return bits_;
}
