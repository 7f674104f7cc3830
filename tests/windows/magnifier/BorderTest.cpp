// The frame of every picture: a one-pixel ring, black with white dashes of 3 pixels and gaps of
// 3, the bottom-right pixel black. Checked pixel by pixel on Output, and on Snapshot where a
// live frame frames the window's own rectangle.
#include <vector>

#include "ViewFixture.h"
#include "magnifier/BorderPen_win.h"
#include "magnifier/ZoomAndSize.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// A drawn segment: white runs of 3 and black runs of 3. When it must start with a whole dash
// (a segment from the top-left corner), its first run is 3 white pixels; otherwise the phase
// may be any (the platform decides whether a pattern carries on from the previous segment).
::testing::AssertionResult IsDashed(const std::vector<std::uint32_t>& pixels, bool startsWithWholeDash) {
    if (pixels.empty())
        return ::testing::AssertionSuccess();
    std::size_t i = 0;
    int run = 0;
    std::vector<std::pair<std::uint32_t, int>> runs;
    while (i < pixels.size()) {
        const std::uint32_t colour = pixels[i];
        if (colour != kWhite && colour != kBlack)
            return ::testing::AssertionFailure() << "pixel " << i << " is 0x" << std::hex << colour;
        run = 0;
        while (i < pixels.size() && pixels[i] == colour) {
            ++run;
            ++i;
        }
        runs.emplace_back(colour, run);
    }
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const bool first = r == 0;
        const bool last = r + 1 == runs.size();
        if (first && startsWithWholeDash && (runs[r].first != kWhite || runs[r].second != 3))
            return ::testing::AssertionFailure()
                   << "first run is " << runs[r].second << " pixels of 0x" << std::hex << runs[r].first;
        if (!first && !last && runs[r].second != 3)
            return ::testing::AssertionFailure() << "run " << r << " is " << runs[r].second << " pixels long";
        if ((first || last) && runs[r].second > 3)
            return ::testing::AssertionFailure() << "end run " << r << " is " << runs[r].second << " pixels long";
    }
    return ::testing::AssertionSuccess();
}

class BorderTest : public ViewFixture {
  protected:
    // Checks the ring of the rectangle on a surface.
    void ExpectRing(TBitmap& surface, int left, int top, int width, int height) {
        const int r = left + width - 1;
        const int b = top + height - 1;
        std::vector<std::uint32_t> topEdge, rightEdge, leftEdge, bottomEdge;
        for (int x = left; x < r; ++x)
            topEdge.push_back(PixelAt(surface, x, top));
        for (int y = top; y < b; ++y)
            rightEdge.push_back(PixelAt(surface, r, y));
        for (int y = top; y < b; ++y)
            leftEdge.push_back(PixelAt(surface, left, y));
        for (int x = left; x < r; ++x)
            bottomEdge.push_back(PixelAt(surface, x, b));
        EXPECT_TRUE(IsDashed(topEdge, true)) << "top edge";
        EXPECT_TRUE(IsDashed(leftEdge, true)) << "left edge";
        EXPECT_TRUE(IsDashed(rightEdge, false)) << "right edge";
        EXPECT_TRUE(IsDashed(bottomEdge, false)) << "bottom edge";
        EXPECT_EQ(PixelAt(surface, r, b), kBlack) << "bottom-right corner";
    }
};

TEST_F(BorderTest, PenDrawsThreeOnThreeOff) {
    // A line of the pen across a black strip, as the border draws its edges.
    constexpr int kLength = 64;
    TBitmap strip;
    strip.SetSize(kLength, 1);
    HDC dc = strip.Canvas().Handle();
    PatBlt(dc, 0, 0, kLength, 1, BLACKNESS);
    SetBkMode(dc, TRANSPARENT);
    const UniquePen pen = ops.MakeBorderPen();
    {
        SelectScope selected(dc, pen.get());
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, kLength, 0);
    }
    std::vector<std::uint32_t> line;
    for (int x = 0; x < kLength; ++x)
        line.push_back(PixelAt(strip, x, 0));
    EXPECT_TRUE(IsDashed(line, /* startsWithWholeDash */ true));
}

TEST_F(BorderTest, RingOfOutputForSeveralSizes) {
    // A mid-grey picture, so that any pixel of the ring that is neither black nor white shows.
    FillSnapshot([](int, int) { return 0x808080u; });
    const struct { int width, height, zoom; } cases[] = {{240, 240, 2}, {250, 247, 3}, {241, 300, 1}, {640, 480, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        state.WindowLeft = 0;
        state.WindowWidth = c.width;
        state.WindowHeight = c.height;
        ApplyZoom(state, c.zoom);
        renderer.Flip_();
        ExpectRing(*ops.Output(), 0, 0, c.width, c.height);
        // Just inside the ring the picture is untouched by the border.
        EXPECT_EQ(OutputAt(1, 1), 0x808080u);
        EXPECT_EQ(OutputAt(c.width - 2, c.height - 2), 0x808080u);
    }
}

TEST_F(BorderTest, LiveFrameFramesTheWindowRectangleInSnapshot) {
    state.ShowCursor = false;
    Magnify(10, 10);
    const Rect w = state.Window();
    ExpectRing(*ops.Snapshot(), w.Left, w.Top, w.Width, w.Height);
    EXPECT_EQ(SnapshotAt(w.Left + 1, w.Top + 1), kBlack) << "the window's own area is blanked";
    EXPECT_EQ(SnapshotAt(w.Left + w.Width / 2, w.Top + w.Height / 2), kBlack);
}

}  // namespace
