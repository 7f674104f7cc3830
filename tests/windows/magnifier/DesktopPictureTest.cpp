// The desktop's picture on a desktop that begins at negative coordinates (a monitor left of and
// one above the primary): Snapshot's (0, 0) is the virtual screen's top-left corner, so every step
// that reads or writes it at a place of the virtual screen (the render of the source, the blank of
// the window's own area, the lens refresh) must meet the same pixel; and the surfaces that hold
// only the window's picture are made again, larger, when the window outgrows them.
#include "ViewFixture.h"
#include "magnifier/ZoomAndSize.h"

namespace {

// A pixel of Snapshot's own coordinates, different everywhere and never black.
std::uint32_t Distinct(int x, int y) {
    return 0x010101u | (static_cast<std::uint32_t>(x & 0xFF) << 16) | (static_cast<std::uint32_t>(y & 0xFF) << 8) |
           static_cast<std::uint32_t>(((x >> 8) & 0x03) << 2 | ((y >> 8) & 0x03) << 4);
}

// The primary 640 x 480 at (0, 0), one left of it and one above it.
constexpr Rect kVirtual{-640, -300, 1280, 780};
constexpr Point kOrigin{kVirtual.Left, kVirtual.Top};

class DesktopPictureTest : public ViewFixture {
  protected:
    void SetUp() override {
        ops.Monitors = Desktop(kVirtual, {Monitor{{0, 0, 640, 480}, {0, 0, 640, 480}, kDesignDpi, true},
                                          Monitor{{-640, 0, 640, 480}, {-640, 0, 640, 480}, kDesignDpi, false},
                                          Monitor{{0, -300, 640, 300}, {0, -300, 640, 300}, kDesignDpi, false}});
        ViewFixture::SetUp();
    }
    // The Snapshot pixel at a place of the virtual screen.
    std::uint32_t DesktopAt(int x, int y) { return SnapshotAt(x - kOrigin.X, y - kOrigin.Y); }
    // What Distinct put at a place of the virtual screen.
    static std::uint32_t DistinctAt(int x, int y) { return Distinct(x - kOrigin.X, y - kOrigin.Y); }
    void PlaceOneToOne(Rect window) {
        state.WindowLeft = window.Left;
        state.WindowTop = window.Top;
        state.WindowWidth = window.Width;
        state.WindowHeight = window.Height;
        ApplyZoom(state, 1);
    }
};

TEST_F(DesktopPictureTest, TheDesktopsPictureHoldsTheVirtualScreen) {
    ASSERT_NE(ops.Snapshot(), nullptr);
    EXPECT_EQ(ops.Snapshot()->Width(), kVirtual.Width);
    EXPECT_EQ(ops.Snapshot()->Height(), kVirtual.Height);
    EXPECT_EQ(ops.Output()->Width(), state.WindowWidth) << "the window's picture has the desktop's size";
}

TEST_F(DesktopPictureTest, TheSourceIsReadWhereItLiesOnTheDesktop) {
    FillSnapshot(Distinct);
    const Rect sources[] = {{-600, 100, 250, 240}, {100, -280, 250, 240}, {-130, -120, 250, 240}};
    for (const Rect& source : sources) {
        SCOPED_TRACE(testing::Message() << "source at " << source.Left << "," << source.Top);
        PlaceOneToOne(source);
        renderer.Flip_();
        for (int y = 1; y < source.Height - 1; y += 7)
            for (int x = 1; x < source.Width - 1; x += 7)
                ASSERT_EQ(OutputAt(x, y), DistinctAt(source.Left + x, source.Top + y)) << "at " << x << "," << y;
    }
}

TEST_F(DesktopPictureTest, ALiveFrameBlanksTheWindowWhereItStands) {
    FillSnapshot(Distinct);
    state.ShowCursor = false;
    // Across the left monitor and the primary, the cursor on the monitor above, far from it.
    PlaceOneToOne({-120, 200, 240, 240});
    ApplyZoom(state, 2);
    Magnify(500, -200);
    EXPECT_EQ(DesktopAt(-120 + 5, 200 + 5), 0x000000u) << "the window's area on the left monitor";
    EXPECT_EQ(DesktopAt(100, 400), 0x000000u) << "the window's area on the primary";
    EXPECT_EQ(DesktopAt(-200, 300), DistinctAt(-200, 300)) << "outside the window";
    EXPECT_EQ(state.Source(), (Rect{440, -260, 120, 120})) << "the source around the cursor on its monitor";
}

TEST_F(DesktopPictureTest, TheLensRefreshKeepsThePictureOfTheWindowsOldPlace) {
    FillSnapshot(Distinct);
    // The window's old and new place overlap; where they do, Snapshot keeps what it held (the
    // picture from before the window stood there), patched from itself.
    const Rect p{-300, -100, 240, 240};
    const Rect c{-290, -95, 240, 240};
    const Rect u{-300, -100, 250, 245};
    renderer.RefreshSnapshot(u, p, c);
    for (const Point q : {Point{-280, -80}, Point{-70, 130}, Point{-200, 0}})
        EXPECT_EQ(DesktopAt(q.X, q.Y), DistinctAt(q.X, q.Y)) << "at " << q.X << "," << q.Y;
}

TEST_F(DesktopPictureTest, TheWindowsSurfacesGrowWithTheWindow) {
    FillSnapshot(Distinct);
    PlaceOneToOne({-640, 0, 900, 460});
    renderer.Flip_();
    ASSERT_GE(ops.Output()->Width(), 900);
    ASSERT_GE(ops.Output()->Height(), 460);
    EXPECT_LT(ops.Output()->Width(), kVirtual.Width + 1);
    EXPECT_EQ(OutputAt(898, 458), DistinctAt(-640 + 898, 458)) << "the far corner of the grown picture";
    EXPECT_EQ(OutputAt(1, 1), DistinctAt(-639, 1));
}

}  // namespace
