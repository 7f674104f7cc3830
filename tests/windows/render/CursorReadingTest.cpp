// The real surface operations read the cursor once a frame: the position that CursorPosition
// reports and the cursor that DrawCursor then draws at it come from one reading. Drawn from that
// reading or from a fresh one, the cursor is the same, at its hot spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MainFormFixture.h"
#include "classlib/Bitmap.h"
#include "magnifier/SurfaceOps.h"

namespace {

std::vector<std::uint32_t> PixelsOf(TBitmap& bitmap) {
    const std::uint32_t* bits = bitmap.Bits();
    std::vector<std::uint32_t> pixels(bits, bits + static_cast<std::size_t>(bitmap.Width()) * bitmap.Height());
    for (std::uint32_t& p : pixels)
        p &= 0xFFFFFFu;
    return pixels;
}

TEST(CursorReadingTest, TheCursorDrawnAtTheReadPositionIsTheCursorReadAfresh) {
    ColourWindow window(RECT{100, 100, 400, 400}, RGB(0, 160, 0));
    SetForegroundWindow(window.Handle());
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    Win32SurfaceOps ops;
    POINT at{};
    ASSERT_TRUE(ops.CursorPosition(at));

    // The cursor drawn into two white surfaces of the screen's size: from the reading the position
    // came from, then afresh (a second DrawCursor does not reuse the reading).
    const ScreenSize screen = ops.CurrentScreenSize();
    TBitmap fromReading;
    TBitmap fresh;
    for (TBitmap* b : {&fromReading, &fresh}) {
        b->SetSize(screen.Width, screen.Height);
        std::fill(b->Bits(), b->Bits() + static_cast<std::size_t>(screen.Width) * screen.Height, 0xFFFFFFu);
    }
    ops.DrawCursor(fromReading.Canvas().Handle(), at.x, at.y);
    ops.DrawCursor(fresh.Canvas().Handle(), at.x, at.y);

    const std::vector<std::uint32_t> a = PixelsOf(fromReading);
    const std::vector<std::uint32_t> b = PixelsOf(fresh);
    const auto drawn = std::count_if(a.begin(), a.end(), [](std::uint32_t p) { return p != 0xFFFFFFu; });
    EXPECT_GT(drawn, 0) << "the arrow leaves pixels";
    EXPECT_TRUE(a == b) << "the kept reading draws what a fresh one draws";
}

}  // namespace
