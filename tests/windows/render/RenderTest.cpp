// The render pipeline on real GDI: mirroring, one-to-one at zoom 1, sharp and smooth enlargement,
// and the surfaces' size. Pixels are compared inside the border ring. (The colour effects are
// rendered through their menu items: app/MenuTest.)
#include "MainFormFixture.h"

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
    // Pixels that are neither dark nor light: neither what black nor what white shows as.
    auto countGreys = [this](std::uint32_t dark, std::uint32_t light) {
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
    EXPECT_GT(countGreys(0x000000, 0xFFFFFF), 1000) << "smooth enlargement averages neighbours";

    // Sharp again after smooth was on: the surfaces keep their DCs, so this is the case where
    // a rejected mode 0 would leave the picture smooth.
    Form().Smooth1Click(nullptr);
    EXPECT_EQ(State().StretchMode, 0);
    EXPECT_EQ(Form().Menu.Smooth1->Caption(), L"Smooth");
    expectReplicated();
    // Inverted, black shows white and white black; under cyan, black stays and white is cyan.
    const struct {
        std::uint32_t effect, dark, light;
    } effects[] = {{clBlack, 0xFFFFFF, 0x000000}, {clAqua, 0x000000, 0x00FFFF}};
    for (const auto& e : effects) {
        Form().SetColorEffect(static_cast<std::int32_t>(e.effect));
        EXPECT_EQ(countGreys(e.dark, e.light), 0) << "sharp with effect 0x" << std::hex << e.effect;
    }
}

TEST_F(RenderTest, SurfacesHaveTheScreenSize) {
    // A screen of another size than the display's, so that surfaces made at any other size read
    // elsewhere show.
    Platform().Screen = ScreenSize{800, 600};
    Form().Rendering().FinishMagnifying();
    Form().Rendering().StartMagnifying();
    for (TBitmap* surface : {Form().Rendering().Snapshot(), Form().Rendering().Scratch(),
                             Form().Rendering().Stretched(), Form().Rendering().Output()}) {
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->Width(), 800);
        EXPECT_EQ(surface->Height(), 600);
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
