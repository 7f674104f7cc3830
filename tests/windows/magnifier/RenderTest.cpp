// The render pipeline on real GDI: mirroring, one-to-one at zoom 1, sharp and smooth enlargement,
// and the surfaces' size. Pixels are compared inside the border ring. (The colour effects and
// smoothing are rendered through their menu items: tests/windows/app/MenuTest.cpp.)
#include "ImportHook.h"
#include "ViewFixture.h"
#include "magnifier/ZoomAndSize.h"

namespace {

// Every pixel different: x in red and the low bits of blue, y in green and the high bits of blue.
std::uint32_t Distinct(int x, int y) {
    return (static_cast<std::uint32_t>(x & 0xFF) << 16) | (static_cast<std::uint32_t>(y & 0xFF) << 8) |
           static_cast<std::uint32_t>(((x >> 8) & 0x0F) | (((y >> 8) & 0x0F) << 4));
}

class RenderTest : public ViewFixture {
  protected:
    // Window and source at zoom 1, so the source maps one to one.
    void PlaceOneToOne(int left, int top, int width, int height) {
        state.WindowLeft = left;
        state.WindowTop = top;
        state.WindowWidth = width;
        state.WindowHeight = height;
        ApplyZoom(state, 1);
    }
};

TEST_F(RenderTest, ZoomOneShowsTheSourceOneToOneInsideTheRing) {
    FillSnapshot(Distinct);
    PlaceOneToOne(300, 200, 250, 240);
    renderer.Flip_();
    for (int y = 1; y < 239; ++y)
        for (int x = 1; x < 249; ++x)
            ASSERT_EQ(OutputAt(x, y), Distinct(300 + x, 200 + y)) << "at " << x << "," << y;
}

TEST_F(RenderTest, MirrorsReverseTheSameRegion) {
    FillSnapshot(Distinct);
    constexpr int L = 100, T = 60, W = 240, H = 260;
    const struct {
        bool mirrorX, mirrorY;
        std::int32_t stretchMode;
    } cases[] = {
        {false, false, kStretchSharp},   {true, false, kStretchSharp},     {false, true, kStretchSharp},
        {true, true, kStretchSharp},     {false, false, kStretchHalftone}, {true, false, kStretchHalftone},
        {false, true, kStretchHalftone}, {true, true, kStretchHalftone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mirrorX " << c.mirrorX << " mirrorY " << c.mirrorY << " stretch mode "
                                        << c.stretchMode);
        PlaceOneToOne(L, T, W, H);
        state.MirrorX = c.mirrorX;
        state.MirrorY = c.mirrorY;
        state.StretchMode = c.stretchMode;
        renderer.Flip();
        for (int y = 1; y < H - 1; y += 7) {
            for (int x = 1; x < W - 1; x += 5) {
                const int sx = c.mirrorX ? L + W - 1 - x : L + x;
                const int sy = c.mirrorY ? T + H - 1 - y : T + y;
                ASSERT_EQ(OutputAt(x, y), Distinct(sx, sy)) << "at " << x << "," << y;
            }
        }
    }
}

// The screen's size as the system reports it once the display settings changed: the monitor (the
// one of the test's display) of that size, at its place.
ScreenSize reportedScreen;
decltype(&GetMonitorInfoW) systemGetMonitorInfo = nullptr;

BOOL WINAPI ReportedMonitorInfo(HMONITOR monitor, LPMONITORINFO info) {
    if (!systemGetMonitorInfo(monitor, info))
        return FALSE;
    info->rcMonitor.right = info->rcMonitor.left + reportedScreen.Width;
    info->rcMonitor.bottom = info->rcMonitor.top + reportedScreen.Height;
    info->rcWork = info->rcMonitor;
    return TRUE;
}

// Only the desktop's picture has the desktop's size; the three that hold the window's picture
// (or a lens step's area) have the window's.
TEST_F(RenderTest, SurfacesHaveTheDesktopsAndTheWindowsSize) {
    const auto expectSurfaces = [this](ScreenSize size) {
        ASSERT_NE(ops.Snapshot(), nullptr);
        EXPECT_EQ(ops.Snapshot()->Width(), size.Width);
        EXPECT_EQ(ops.Snapshot()->Height(), size.Height);
        for (TBitmap* surface : {ops.Scratch(), ops.Stretched(), ops.Output()}) {
            ASSERT_NE(surface, nullptr);
            EXPECT_EQ(surface->Width(), state.WindowWidth);
            EXPECT_EQ(surface->Height(), state.WindowHeight);
        }
    };
    // A screen of another size than the display's, so that surfaces made at any other size read
    // elsewhere show.
    ops.Screen = ScreenSize{800, 600};
    renderer.FinishMagnifying();
    renderer.StartMagnifying(ops.CurrentDesktop());
    expectSurfaces({800, 600});

    // The system's own reading, kept for a while, is taken afresh once the display settings
    // changed: surfaces made at once after the change have the new size.
    ops.Screen.reset();
    Sleep(300);  // past a reading's lifetime: the next one is taken now, and kept for what follows
    const Rect before = ops.CurrentDesktop().Virtual;
    reportedScreen = ScreenSize{before.Width - 256, before.Height - 200};
    const ImportHook hook("user32.dll", "GetMonitorInfoW", reinterpret_cast<void*>(&ReportedMonitorInfo));
    ASSERT_TRUE(hook.Installed()) << "the program's call of GetMonitorInfoW was not found";
    systemGetMonitorInfo = reinterpret_cast<decltype(&GetMonitorInfoW)>(hook.Original());
    ops.ScreenChanged();
    renderer.FinishMagnifying();
    renderer.StartMagnifying(ops.CurrentDesktop());
    expectSurfaces(reportedScreen);
}

TEST_F(RenderTest, PresentedPixelsAreOpaque) {
    FillSnapshot(Distinct);
    // Square, taller than wide, wider than tall: every row and column of the window is made opaque.
    const SIZE sizes[] = {{240, 240}, {240, 400}, {400, 240}};
    for (const SIZE& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        state.WindowWidth = size.cx;
        state.WindowHeight = size.cy;
        renderer.Flip_();
        const std::uint32_t* bits = ops.Output()->Bits();
        const int stride = ops.Output()->Width();
        for (int y = 0; y < state.WindowHeight; ++y)
            for (int x = 0; x < state.WindowWidth; ++x)
                ASSERT_EQ(bits[y * stride + x] >> 24, 0xFFu) << "alpha at " << x << "," << y;
    }
}

// A colour that no menu item gives still renders as the bitwise AND with the picture (the items'
// colours: tests/windows/app/MenuTest.cpp).
TEST_F(RenderTest, AColourWithoutAnItemIsTheBitwiseAnd) {
    const std::uint32_t screens[] = {0xFFFFFF, 0xFF0000, 0x3C7BA5};  // 0x00RRGGBB
    const std::uint32_t shown[] = {0x808080, 0x800000, 0x000080};
    state.ColorEffect = 0x808080;
    for (int screen = 0; screen < 3; ++screen) {
        SCOPED_TRACE(testing::Message() << "on 0x" << std::hex << screens[screen]);
        FillSnapshot([&](int, int) { return screens[screen]; });
        renderer.Flip_();
        EXPECT_EQ(OutputAt(5, 5), shown[screen]);
        EXPECT_EQ(OutputAt(state.WindowWidth - 5, state.WindowHeight - 5), shown[screen]);
    }
}

}  // namespace
