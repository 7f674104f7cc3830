// The render pipeline on real GDI: colour effects, mirroring, one-to-one at zoom 1, sharp and
// smooth enlargement, and the surfaces' size. Pixels are compared inside the border ring.
#include "MainFormFixture.h"
#include "classlib/Screen.h"
#include "magnifier/RenderPlan.h"

namespace {

// Every pixel different: x in red and the low bits of blue, y in green and the high bits of blue.
std::uint32_t Distinct(int x, int y) {
    return (static_cast<std::uint32_t>(x & 0xFF) << 16) | (static_cast<std::uint32_t>(y & 0xFF) << 8) |
           static_cast<std::uint32_t>(((x >> 8) & 0x0F) | (((y >> 8) & 0x0F) << 4));
}

class RenderTest : public MainFormFixture {
  protected:
    // Window and source at zoom 1, so the source maps one to one.
    void PlaceOneToOne(int left, int top, int width, int height) {
        State().WindowLeft = left;
        State().WindowTop = top;
        State().WindowWidth = width;
        State().WindowHeight = height;
        Form().SetZoomLevel_(1);
    }
};

TEST_F(RenderTest, ColourEffectsOnWhiteRedAndAMixedColour) {
    struct Case {
        std::uint32_t effect;  // 0x00BBGGRR
        int checkedItem;
        std::uint32_t onWhite, onRed, onMixed;  // what 0xFFFFFF, 0xFF0000 and 0x3C7BA5 show, 0x00RRGGBB
    };
    const Case cases[] = {
        {clWhite, 0, 0xFFFFFF, 0xFF0000, 0x3C7BA5},    // none: unchanged
        {clBlack, 1, 0x000000, 0x00FFFF, 0xC3845A},    // invert: 255 - v per channel
        {clAqua, 5, 0x00FFFF, 0x000000, 0x007BA5},     // cyan: green and blue kept
        {0x808080, -1, 0x808080, 0x800000, 0x000080},  // no item: bitwise AND
        {clRed, 2, 0xFF0000, 0xFF0000, 0x3C0000},      // red kept
        {clYellow, 7, 0xFFFF00, 0xFF0000, 0x3C7B00},   // red and green kept
    };
    const std::uint32_t screens[] = {0xFFFFFFu, 0xFF0000u, 0x3C7BA5u};
    for (int screen = 0; screen < 3; ++screen) {
        const std::uint32_t screenRgb = screens[screen];
        FillSnapshot([screenRgb](int, int) { return screenRgb; });
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "effect 0x" << std::hex << c.effect << " on 0x" << screenRgb);
            Form().SetColorEffect(static_cast<std::int32_t>(c.effect));
            const std::uint32_t expected = screen == 0 ? c.onWhite : screen == 1 ? c.onRed : c.onMixed;
            EXPECT_EQ(OutputAt(5, 5), expected);
            EXPECT_EQ(OutputAt(State().WindowWidth - 5, State().WindowHeight - 5), expected);
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ(Form().Menu.ColorEffects1->Items(i)->Checked(), i == c.checkedItem) << "item " << i;
        }
    }
}

TEST_F(RenderTest, ZoomOneShowsTheSourceOneToOneInsideTheRing) {
    FillSnapshot(Distinct);
    PlaceOneToOne(300, 200, 250, 240);
    Form().Rendering().Flip_();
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
        State().MirrorX = c.mirrorX;
        State().MirrorY = c.mirrorY;
        State().StretchMode = c.stretchMode;
        Form().Rendering().Flip();
        for (int y = 1; y < H - 1; y += 7) {
            for (int x = 1; x < W - 1; x += 5) {
                const int sx = c.mirrorX ? L + W - 1 - x : L + x;
                const int sy = c.mirrorY ? T + H - 1 - y : T + y;
                ASSERT_EQ(OutputAt(x, y), Distinct(sx, sy)) << "at " << x << "," << y;
            }
        }
    }
}

TEST_F(RenderTest, SharpReplicatesAndSmoothAverages) {
    // Single-pixel checkerboard: sharp 2x enlargement gives 2x2 blocks of pure black or white;
    // smooth gives greys in between.
    FillSnapshot([](int x, int y) { return ((x + y) % 2) ? 0xFFFFFFu : 0x000000u; });
    // Pixels that are neither what black nor what white becomes under the current effect.
    auto countGreys = [this] {
        const std::uint32_t dark = RgbOfColorRef(EffectOnPixel(0x000000, State().ColorEffect));
        const std::uint32_t light = RgbOfColorRef(EffectOnPixel(0xFFFFFF, State().ColorEffect));
        int greys = 0;
        for (int y = 2; y < 200; ++y)
            for (int x = 2; x < 200; ++x) {
                const std::uint32_t p = OutputAt(x, y);
                greys += (p != dark && p != light) ? 1 : 0;
            }
        return greys;
    };
    auto expectReplicated = [this] {
        const Rect s = State().Source();
        for (int y = 2; y < 200; ++y)
            for (int x = 2; x < 200; ++x)
                ASSERT_EQ(OutputAt(x, y), ((s.Left + x / 2 + s.Top + y / 2) % 2) ? 0xFFFFFFu : 0x000000u)
                    << "at " << x << "," << y;
    };
    ASSERT_EQ(State().ZoomFactor, 2);
    Form().Rendering().Flip_();
    expectReplicated();

    Form().Smooth1Click(nullptr);
    EXPECT_EQ(State().StretchMode, 4);
    EXPECT_EQ(Form().Menu.Smooth1->Caption(), L"Sharp");
    EXPECT_GT(countGreys(), 1000) << "smooth enlargement averages neighbours";

    // Sharp again after smooth was on: the surfaces keep their DCs, so this is the case where
    // a rejected mode 0 would leave the picture smooth.
    Form().Smooth1Click(nullptr);
    EXPECT_EQ(State().StretchMode, 0);
    EXPECT_EQ(Form().Menu.Smooth1->Caption(), L"Smooth");
    expectReplicated();
    for (const auto effect : {clBlack, clAqua}) {
        Form().SetColorEffect(static_cast<std::int32_t>(effect));
        EXPECT_EQ(countGreys(), 0) << "sharp with effect 0x" << std::hex << effect;
    }
}

TEST_F(RenderTest, SurfacesHaveTheScreenSize) {
    for (TBitmap* surface : {Form().Rendering().Snapshot(), Form().Rendering().Scratch(),
                             Form().Rendering().Stretched(), Form().Rendering().Output()}) {
        EXPECT_EQ(surface->Width(), Screen->Width());
        EXPECT_EQ(surface->Height(), Screen->Height());
    }
}

TEST_F(RenderTest, PresentedPixelsAreOpaque) {
    FillSnapshot(Distinct);
    Form().Rendering().Flip_();
    const std::uint32_t* bits = Form().Rendering().Output()->Bits();
    const int stride = Form().Rendering().Output()->Width();
    for (int y = 0; y < State().WindowHeight; ++y)
        for (int x = 0; x < State().WindowWidth; ++x)
            ASSERT_EQ(bits[y * stride + x] >> 24, 0xFFu) << "alpha at " << x << "," << y;
}

}  // namespace
