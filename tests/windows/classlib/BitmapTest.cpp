// Bitmaps, canvases and icons against real GDI: the DIB section's pixels, lines without their
// end point, pen and brush objects made once per colour, icons drawn at their natural size.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "classlib/Bitmap.h"
#include "classlib/Canvas.h"
#include "classlib/Errors.h"
#include "classlib/Icon.h"

namespace {

// Pixels of a 32-bpp DIB read as 0xAARRGGBB; GDI leaves the alpha byte alone or zero.
std::uint32_t Rgb(TBitmap& bitmap, int x, int y) {
    return bitmap.Bits()[y * bitmap.Width() + x] & 0xFFFFFF;
}

TEST(Bitmap, SetSizeMakesATopDownDibSectionSelectedIntoItsOwnDc) {
    TBitmap bitmap;
    EXPECT_EQ(bitmap.Handle(), nullptr);
    bitmap.SetSize(16, 9);
    EXPECT_EQ(bitmap.Width(), 16);
    EXPECT_EQ(bitmap.Height(), 9);
    ASSERT_NE(bitmap.Bits(), nullptr);
    HDC dc = bitmap.Canvas().Handle();
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap.Handle());
    DIBSECTION section{};
    ASSERT_EQ(GetObjectW(bitmap.Handle(), sizeof(section), &section), static_cast<int>(sizeof(section)));
    EXPECT_EQ(section.dsBm.bmBitsPixel, 32);
    EXPECT_EQ(section.dsBm.bmBits, bitmap.Bits());

    // Row 0 of Bits() is the top row: a pixel set with GDI at (2, 0) is the third value.
    SetPixel(dc, 2, 0, RGB(1, 2, 3));
    EXPECT_EQ(Rgb(bitmap, 2, 0), 0x010203u);
    bitmap.Bits()[1 * 16 + 4] = 0x00ABCDEF;
    EXPECT_EQ(GetPixel(dc, 4, 1), RGB(0xAB, 0xCD, 0xEF));
}

TEST(Bitmap, ResizingKeepsTheSameDcAndItsStretchMode) {
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    HDC dc = bitmap.Canvas().Handle();
    SetStretchBltMode(dc, HALFTONE);
    bitmap.SetSize(32, 8);
    EXPECT_EQ(bitmap.Canvas().Handle(), dc);
    EXPECT_EQ(GetStretchBltMode(dc), HALFTONE);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap.Handle());
    bitmap.Bits()[32 * 8 - 1] = 0x123456;  // the whole new size is addressable
    EXPECT_EQ(GetPixel(dc, 31, 7), RGB(0x12, 0x34, 0x56));
}

TEST(Bitmap, AFailedSetSizeThrowsAndLeavesTheBitmapAsItWas) {
    TBitmap bitmap;
    bitmap.SetSize(3, 2);
    HBITMAP before = bitmap.Handle();
    EXPECT_THROW(bitmap.SetSize(0x7FFFFFFF, 0x7FFFFFFF), EOutOfResources);
    EXPECT_EQ(bitmap.Handle(), before);
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
    bitmap.Bits()[5] = 0x00FF00;
    EXPECT_EQ(GetPixel(bitmap.Canvas().Handle(), 2, 1), RGB(0, 0xFF, 0));
}

TEST(Canvas, ALineCoversItsStartPointButNotItsEndPoint) {
    TBitmap bitmap;
    bitmap.SetSize(8, 8);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen.Color = clRed;
    canvas.MoveTo(1, 2);
    canvas.LineTo(5, 2);
    canvas.Pen.Color = clBlue;
    canvas.LineTo(5, 6);
    for (int x = 1; x < 5; ++x)
        EXPECT_EQ(Rgb(bitmap, x, 2), 0xFF0000u) << "red at x=" << x;
    EXPECT_EQ(Rgb(bitmap, 0, 2), 0u);
    for (int y = 2; y < 6; ++y)
        EXPECT_EQ(Rgb(bitmap, 5, y), 0x0000FFu) << "blue at y=" << y << " (the corner belongs to the second line)";
    EXPECT_EQ(Rgb(bitmap, 5, 6), 0u) << "the end point stays undrawn";
}

TEST(Canvas, HandleSelectsTheBrushAndMakesObjectsOnlyWhenTheColourChanged) {
    TBitmap bitmap;
    bitmap.SetSize(4, 3);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clLime;
    HDC dc = canvas.Handle();
    PatBlt(dc, 0, 0, 4, 3, PATCOPY);
    EXPECT_EQ(Rgb(bitmap, 0, 0), 0x00FF00u);
    EXPECT_EQ(Rgb(bitmap, 3, 2), 0x00FF00u);

    HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
    HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    canvas.Handle();
    canvas.LineTo(1, 1);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush) << "same colour, same brush";
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen) << "same colour, same pen";

    canvas.Brush.Color = clYellow;
    canvas.Handle();
    EXPECT_NE(GetCurrentObject(dc, OBJ_BRUSH), brush);
    PatBlt(dc, 0, 0, 4, 3, PATCOPY);
    EXPECT_EQ(Rgb(bitmap, 2, 1), 0xFFFF00u) << "clYellow as 0xRRGGBB";
}

TEST(Canvas, HandleReselectsTheCanvasPenAfterSomeoneSelectedAnother) {
    TBitmap bitmap;
    bitmap.SetSize(6, 2);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen.Color = clWhite;
    HDC dc = canvas.Handle();
    HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    canvas.MoveTo(0, 0);
    canvas.LineTo(6, 0);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(Rgb(bitmap, 3, 0), 0xFFFFFFu);
}

TEST(Canvas, SystemColoursAreResolved) {
    EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ColorToRGB(clWindowText), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(ColorToRGB(clPurple), 0x800080u);
}

TEST(Icon, ASharedIconHasItsSystemSizeAndIsDrawnThereAtItsNaturalSize) {
    const TIconHandle icon(LoadIconW(nullptr, IDI_APPLICATION));
    const int size = GetSystemMetrics(SM_CXICON);
    EXPECT_EQ(icon.Width(), size);
    EXPECT_EQ(icon.Height(), GetSystemMetrics(SM_CYICON));

    TBitmap bitmap;
    bitmap.SetSize(size + 20, size + 20);
    bitmap.Canvas().Brush.Color = clFuchsia;
    PatBlt(bitmap.Canvas().Handle(), 0, 0, size + 20, size + 20, PATCOPY);
    bitmap.Canvas().Draw(10, 10, icon);
    int changed = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const bool inside = x >= 10 && y >= 10 && x < 10 + size && y < 10 + size;
            if (Rgb(bitmap, x, y) != 0xFF00FFu) {
                ++changed;
                EXPECT_TRUE(inside) << "drawn outside the icon at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(changed, size) << "the icon was drawn";
}

TEST(Icon, AnOwnedIconIsDestroyedWithItsLastHolderAndASharedOneIsNot) {
    HICON shared = LoadIconW(nullptr, IDI_APPLICATION);
    HICON owned = CopyIcon(shared);
    HICON replaced = CopyIcon(shared);
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(replaced, nullptr);
    ICONINFO info{};
    {
        const TIconHandle sharedHolder(shared);
        TIcon holder(replaced);
        holder = TIcon(owned);  // destroys the icon it held
        EXPECT_FALSE(GetIconInfo(replaced, &info)) << "the replaced icon is still alive";
        TIcon moved(std::move(holder));
        EXPECT_EQ(moved.Handle(), owned);
        EXPECT_EQ(holder.Handle(), nullptr) << "both holders would destroy the icon";
        EXPECT_EQ(moved.Shared().Handle(), owned);
    }
    EXPECT_FALSE(GetIconInfo(owned, &info));
    ASSERT_TRUE(GetIconInfo(shared, &info));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

}  // namespace
