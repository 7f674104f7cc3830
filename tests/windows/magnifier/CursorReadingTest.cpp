// The real surface operations read the cursor once a frame, as a value: its position and the
// cursor that DrawCursor then draws there come from one reading. Drawn from that reading or from a
// position alone (the cursor then read afresh), the cursor is the same, at its hot spot. The hot
// spot is kept for a while, but only for the cursor it belongs to. Every cursor is drawn at its own
// size, whatever the system's icon size.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "ColourWindow.h"
#include "ImportHook.h"
#include "classlib/Bitmap.h"
#include "magnifier/Win32SurfaceOps_win.h"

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
    const std::optional<CursorSample> reading = ops.ReadCursor();
    ASSERT_TRUE(reading);
    ASSERT_TRUE(reading->HasCursor);

    // The cursor drawn into two white surfaces of the screen's size: from the reading, then from
    // its position alone, which reads the cursor afresh.
    const Rect screen = ops.CurrentDesktop().Virtual;
    TBitmap fromReading;
    TBitmap fresh;
    for (TBitmap* b : {&fromReading, &fresh}) {
        b->SetSize(screen.Width, screen.Height);
        std::fill(b->Bits(), b->Bits() + static_cast<std::size_t>(screen.Width) * screen.Height, 0xFFFFFFu);
    }
    ops.DrawCursor(fromReading.Canvas().Handle(), *reading);
    ops.DrawCursor(fresh.Canvas().Handle(), CursorSample{reading->Position});

    const std::vector<std::uint32_t> a = PixelsOf(fromReading);
    const std::vector<std::uint32_t> b = PixelsOf(fresh);
    const auto drawn = std::count_if(a.begin(), a.end(), [](std::uint32_t p) { return p != 0xFFFFFFu; });
    EXPECT_GT(drawn, 0) << "the arrow leaves pixels";
    EXPECT_TRUE(a == b) << "the reading draws what a fresh one draws";
}

// A cursor made by the test, destroyed with it.
class TestCursor {
  public:
    // Monochrome 32 x 32, its image a black 8 x 8 square in its top-left corner.
    static TestCursor Square(int hotX, int hotY) {
        std::vector<BYTE> andMask(32 * 32 / 8, 0xFF);
        const std::vector<BYTE> xorMask(32 * 32 / 8, 0x00);
        for (int y = 0; y < 8; ++y)
            andMask[static_cast<std::size_t>(y) * 4] = 0x00;  // the first 8 pixels of the row
        return TestCursor(CreateCursor(GetModuleHandleW(nullptr), hotX, hotY, 32, 32, andMask.data(), xorMask.data()));
    }
    // 32 x 32 with a colour image: a red square with its hot spot in the middle.
    static TestCursor Coloured() {
        TBitmap colour;
        colour.SetSize(32, 32);
        std::fill(colour.Bits(), colour.Bits() + 32 * 32, 0xFFFF0000u);
        const std::vector<BYTE> andMask(32 * 32 / 8, 0x00);
        HBITMAP mask = CreateBitmap(32, 32, 1, 1, andMask.data());
        ICONINFO info{FALSE, 16, 16, mask, colour.Handle()};
        TestCursor cursor(CreateIconIndirect(&info));
        DeleteObject(mask);
        return cursor;
    }
    TestCursor(TestCursor&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    TestCursor& operator=(TestCursor&&) = delete;
    ~TestCursor() {
        if (handle_)
            DestroyCursor(handle_);
    }
    HCURSOR Handle() const { return handle_; }

  private:
    explicit TestCursor(HCURSOR handle) : handle_(handle) {}
    HCURSOR handle_;
};

// The cursors the platform hands over, at the sizes a user's pointer setting or a high-DPI screen
// gives them: monochrome (one mask, twice the cursor's height) and colour, 32, 48 and 64 pixels,
// each a solid square (black, or opaque red) with its hot spot somewhere else in it.
struct CursorSizeCase {
    const char* name;
    int size;
    bool colour;
    POINT hotSpot;
};

const CursorSizeCase kCursorSizes[] = {
    {"monochrome 32", 32, false, {0, 0}},    // the system's icon size: DrawIcon's size too
    {"colour 32", 32, true, {16, 16}},       // hot spot in the middle
    {"monochrome 48", 48, false, {24, 10}},  // a pointer one step larger, or 150 %
    {"colour 48", 48, true, {47, 47}},       // hot spot in the last pixel
    {"monochrome 64", 64, false, {5, 60}},   // 200 %
    {"colour 64", 64, true, {32, 32}},       // hot spot in the middle
};

HCURSOR MakeSquareCursor(const CursorSizeCase& c) {
    const std::size_t maskBytes = static_cast<std::size_t>(c.size) * c.size / 8;  // rows of whole words
    const std::vector<BYTE> andMask(maskBytes, 0x00);                             // every pixel drawn
    if (!c.colour) {
        const std::vector<BYTE> xorMask(maskBytes, 0x00);  // black
        return CreateCursor(GetModuleHandleW(nullptr), c.hotSpot.x, c.hotSpot.y, c.size, c.size, andMask.data(),
                            xorMask.data());
    }
    TBitmap colour;
    colour.SetSize(c.size, c.size);
    std::fill(colour.Bits(), colour.Bits() + static_cast<std::size_t>(c.size) * c.size, 0xFFFF0000u);
    HBITMAP mask = CreateBitmap(c.size, c.size, 1, 1, andMask.data());
    ICONINFO info{FALSE, static_cast<DWORD>(c.hotSpot.x), static_cast<DWORD>(c.hotSpot.y), mask, colour.Handle()};
    HCURSOR cursor = CreateIconIndirect(&info);
    DeleteObject(mask);
    return cursor;
}

TEST(CursorReadingTest, EveryCursorIsDrawnAtItsOwnSizeWithItsHotSpotAtThePointer) {
    const POINT pointer{150, 150};
    constexpr int kSurface = 300;
    for (const CursorSizeCase& c : kCursorSizes) {
        SCOPED_TRACE(c.name);
        HCURSOR cursor = MakeSquareCursor(c);
        ASSERT_NE(cursor, nullptr);
        TBitmap surface;
        surface.SetSize(kSurface, kSurface);
        std::fill(surface.Bits(), surface.Bits() + kSurface * kSurface, 0xFFFFFFu);
        Win32SurfaceOps ops;  // nothing kept of the case before
        ops.DrawCursor(surface.Canvas().Handle(), CursorSample{pointer, true, true, cursor});
        DestroyCursor(cursor);

        // Where the square landed, and whether it kept its colour.
        const std::vector<std::uint32_t> pixels = PixelsOf(surface);
        const std::uint32_t ink = c.colour ? 0xFF0000u : 0x000000u;
        int left = kSurface, top = kSurface, right = -1, bottom = -1, count = 0, stray = 0;
        for (int y = 0; y < kSurface; ++y)
            for (int x = 0; x < kSurface; ++x) {
                const std::uint32_t p = pixels[static_cast<std::size_t>(y) * kSurface + x];
                if (p == 0xFFFFFFu)
                    continue;
                if (p != ink) {
                    ++stray;
                    continue;
                }
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
                ++count;
            }
        EXPECT_EQ(stray, 0) << "pixels of neither the square's colour nor the background";
        EXPECT_EQ(right - left + 1, c.size) << "width drawn";
        EXPECT_EQ(bottom - top + 1, c.size) << "height drawn";
        EXPECT_EQ(count, c.size * c.size) << "the whole square, solid";
        EXPECT_EQ(left, pointer.x - c.hotSpot.x) << "the hot spot at the pointer";
        EXPECT_EQ(top, pointer.y - c.hotSpot.y) << "the hot spot at the pointer";
    }
}

// A cursor that cannot be read (none reported, or another program's that this process cannot
// read, as Wine reports once another program has the focus) over no window of this program: the
// standard arrow is drawn at the pointer instead, never nothing.
TEST(CursorReadingTest, ACursorThatCannotBeReadIsDrawnAsTheArrow) {
    const POINT pointer{600, 500};  // no window of this program there
    const HCURSOR arrowCursor = LoadCursorW(nullptr, IDC_ARROW);
    HCURSOR gone = nullptr;
    {
        const TestCursor destroyed = TestCursor::Square(0, 0);
        gone = destroyed.Handle();
    }
    ASSERT_NE(gone, arrowCursor);
    const auto drawn = [&](HCURSOR cursor) {
        TBitmap surface;
        surface.SetSize(800, 700);
        std::fill(surface.Bits(), surface.Bits() + 800 * 700, 0xFFFFFFu);
        Win32SurfaceOps ops;
        ops.DrawCursor(surface.Canvas().Handle(), CursorSample{pointer, true, true, cursor});
        return PixelsOf(surface);
    };
    const std::vector<std::uint32_t> arrow = drawn(arrowCursor);
    ASSERT_GT(std::count_if(arrow.begin(), arrow.end(), [](std::uint32_t p) { return p != 0xFFFFFFu; }), 0);
    for (const auto& [name, cursor] : {std::pair{"no cursor reported", HCURSOR{}}, std::pair{"unreadable", gone}}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(drawn(cursor) == arrow) << "not the arrow at the pointer";
    }
}

TEST(CursorReadingTest, ACursorOfAnotherShapeIsDrawnAtItsOwnHotSpotAtOnce) {
    ColourWindow window(RECT{100, 100, 400, 400}, RGB(0, 160, 0));
    SetForegroundWindow(window.Handle());
    SetCursorPos(250, 250);
    const TestCursor first = TestCursor::Square(0, 0);
    const TestCursor second = TestCursor::Square(20, 12);
    ASSERT_TRUE(first.Handle() && second.Handle());
    Win32SurfaceOps ops;
    const Rect screen = ops.CurrentDesktop().Virtual;

    // One after the other, well within the time a hot spot is kept.
    for (const auto& [cursor, hot] : {std::pair{&first, POINT{0, 0}}, std::pair{&second, POINT{20, 12}}}) {
        SetCursor(cursor->Handle());
        const std::optional<CursorSample> reading = ops.ReadCursor();
        ASSERT_TRUE(reading);
        const POINT at = reading->Position;
        TBitmap surface;
        surface.SetSize(screen.Width, screen.Height);
        std::fill(surface.Bits(), surface.Bits() + static_cast<std::size_t>(screen.Width) * screen.Height, 0xFFFFFFu);
        ops.DrawCursor(surface.Canvas().Handle(), *reading);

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

// The cursor query hands over a colour and a mask bitmap with each call; a frame that kept them
// would leak two objects each time. The program's own handle counts cannot show it (the leak is
// of handles no wrapper took), so the bitmaps the system returned are recorded where the call
// comes in, and must be gone afterwards. Two cursors take turns, so that every draw reads its hot
// spot afresh instead of from the kept reading.
std::vector<HBITMAP> cursorBitmaps;
int cursorQueries = 0;
decltype(&GetIconInfo) systemGetIconInfo = nullptr;

BOOL WINAPI RecordingGetIconInfo(HICON icon, PICONINFO info) {
    const BOOL read = systemGetIconInfo(icon, info);
    ++cursorQueries;
    if (read) {
        for (HBITMAP bitmap : {info->hbmColor, info->hbmMask})
            if (bitmap)
                cursorBitmaps.push_back(bitmap);
    }
    return read;
}

TEST(CursorReadingTest, TheCursorsBitmapsAreFreedAfterEveryDraw) {
    ColourWindow window(RECT{100, 100, 400, 400}, RGB(0, 160, 0));
    SetForegroundWindow(window.Handle());
    SetCursorPos(250, 250);
    const TestCursor monochrome = TestCursor::Square(0, 0);
    const TestCursor coloured = TestCursor::Coloured();
    ASSERT_TRUE(monochrome.Handle() && coloured.Handle());
    Win32SurfaceOps ops;
    const Rect screen = ops.CurrentDesktop().Virtual;
    TBitmap surface;
    surface.SetSize(screen.Width, screen.Height);

    cursorBitmaps.clear();
    cursorQueries = 0;
    constexpr int kDraws = 6;
    {
        const ImportHook hook("user32.dll", "GetIconInfo", reinterpret_cast<void*>(&RecordingGetIconInfo));
        ASSERT_TRUE(hook.Installed()) << "the program's call of GetIconInfo was not found";
        systemGetIconInfo = reinterpret_cast<decltype(&GetIconInfo)>(hook.Original());
        for (int i = 0; i < kDraws; ++i) {
            SetCursor(i % 2 ? coloured.Handle() : monochrome.Handle());
            const std::optional<CursorSample> reading = ops.ReadCursor();
            ASSERT_TRUE(reading);
            ops.DrawCursor(surface.Canvas().Handle(), *reading);
        }
    }
    EXPECT_EQ(cursorQueries, kDraws) << "a cursor of another shape must be read afresh";
    // Monochrome: a mask only; coloured: colour and mask.
    EXPECT_EQ(cursorBitmaps.size(), static_cast<std::size_t>(kDraws / 2 * 3));
    for (HBITMAP bitmap : cursorBitmaps)
        EXPECT_EQ(GetObjectType(bitmap), 0u) << "bitmap " << bitmap << " of the cursor query is still alive";
}

}  // namespace
