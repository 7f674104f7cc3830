// The real surface operations read the cursor once a frame: the position that CursorPosition
// reports and the cursor that DrawCursor then draws at it come from one reading. Drawn from that
// reading or from a fresh one, the cursor is the same, at its hot spot. The hot spot is kept for a
// while, but only for the cursor it belongs to.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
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

// A monochrome 32 x 32 cursor whose image is a black 8 x 8 square in its top-left corner.
class SquareCursor {
  public:
    SquareCursor(int hotX, int hotY) {
        std::vector<BYTE> andMask(32 * 32 / 8, 0xFF);
        const std::vector<BYTE> xorMask(32 * 32 / 8, 0x00);
        for (int y = 0; y < 8; ++y)
            andMask[static_cast<std::size_t>(y) * 4] = 0x00;  // the first 8 pixels of the row
        handle_ = CreateCursor(GetModuleHandleW(nullptr), hotX, hotY, 32, 32, andMask.data(), xorMask.data());
    }
    ~SquareCursor() { DestroyCursor(handle_); }
    SquareCursor(const SquareCursor&) = delete;
    SquareCursor& operator=(const SquareCursor&) = delete;
    HCURSOR Handle() const { return handle_; }

  private:
    HCURSOR handle_;
};

TEST(CursorReadingTest, ACursorOfAnotherShapeIsDrawnAtItsOwnHotSpotAtOnce) {
    ColourWindow window(RECT{100, 100, 400, 400}, RGB(0, 160, 0));
    SetForegroundWindow(window.Handle());
    SetCursorPos(250, 250);
    const SquareCursor first(0, 0);
    const SquareCursor second(20, 12);
    ASSERT_TRUE(first.Handle() && second.Handle());
    Win32SurfaceOps ops;
    const ScreenSize screen = ops.CurrentScreenSize();

    // One after the other, well within the time a hot spot is kept.
    for (const auto& [cursor, hot] : {std::pair{&first, POINT{0, 0}}, std::pair{&second, POINT{20, 12}}}) {
        SetCursor(cursor->Handle());
        POINT at{};
        ASSERT_TRUE(ops.CursorPosition(at));
        TBitmap surface;
        surface.SetSize(screen.Width, screen.Height);
        std::fill(surface.Bits(), surface.Bits() + static_cast<std::size_t>(screen.Width) * screen.Height, 0xFFFFFFu);
        ops.DrawCursor(surface.Canvas().Handle(), at.x, at.y);

        const std::vector<std::uint32_t> pixels = PixelsOf(surface);
        long left = screen.Width, top = screen.Height, count = 0;
        for (int y = 0; y < screen.Height; ++y)
            for (int x = 0; x < screen.Width; ++x)
                if (pixels[static_cast<std::size_t>(y) * screen.Width + x] == 0) {
                    left = std::min<long>(left, x);
                    top = std::min<long>(top, y);
                    ++count;
                }
        EXPECT_EQ(count, 64) << "hot spot " << hot.x << "," << hot.y << ": the black square, whole";
        EXPECT_EQ(left, at.x - hot.x) << "hot spot " << hot.x << "," << hot.y;
        EXPECT_EQ(top, at.y - hot.y) << "hot spot " << hot.x << "," << hot.y;
    }
}

}  // namespace
