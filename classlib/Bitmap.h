// A 32-bpp top-down DIB section selected into a memory DC of its own. The DC lives as long as
// the bitmap, so DC state (stretch mode, pen, brush) persists between calls: callers that rely
// on a stretch mode set it every time.
#pragma once

#include <windows.h>

#include <cstdint>

#include "classlib/Canvas.h"
#include "classlib/Handles.h"
#include "classlib/Types.h"

class TBitmap : public TObject {
  public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Throws EOutOfResources when the DC or the DIB section cannot be made; the bitmap is then
    // unchanged. A width or height of 0 or less leaves an empty bitmap.
    void SetSize(int w, int h);
    int Width() const { return width_; }
    int Height() const { return height_; }
    TCanvas& Canvas();
    HBITMAP Handle() const { return bitmap_.get(); }
    // Pixels as 0xAARRGGBB, row stride Width(); GDI drawing is flushed first.
    std::uint32_t* Bits();

  private:
    void EnsureDc();

    // Destroyed in reverse: the canvas gives back the DC's objects, the bitmap is deselected,
    // deleted, and the DC goes last.
    UniqueDc dc_;
    UniqueBitmap bitmap_;
    SelectScope selection_;
    TCanvas canvas_;
    std::uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};
