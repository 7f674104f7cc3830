// The renderer and the live view with no window: which blits each step asks of the platform, in which
// order and with which raster operation. The pixel tests cannot see CAPTUREBLT (it only adds the
// layered windows to a capture) nor the order of the lens view's refresh; a recording double of
// the surface operations can.
#include <gtest/gtest.h>

#include <vector>

#include "MagnifierParts.h"
#include "RecordingWindow.h"
#include "TestPlatform.h"

namespace {

struct BlitCall {
    Rect Target;
    bool FromScreen;  // the source was the screen context
    RasterOp Op;
    friend bool operator==(const BlitCall&, const BlitCall&) = default;
};

class RecordingSurfaceOps : public TestSurfaceOps {
  public:
    std::vector<BlitCall> Blits;
    int ScreenContexts = 0;
    int UpdatesWithPosition = 0;
    int UpdatesInPlace = 0;

    WindowDc ScreenContext() override {
        WindowDc dc = TestSurfaceOps::ScreenContext();
        screenDc_ = dc.get();
        ++ScreenContexts;
        return dc;
    }
    void Blit(HDC dst, const Rect& target, HDC src, int sourceX, int sourceY, RasterOp op) override {
        Blits.push_back({target, src != nullptr && src == screenDc_, op});
        TestSurfaceOps::Blit(dst, target, src, sourceX, sourceY, op);
    }
    bool UpdateLayered(HWND, const POINT* position, SIZE, HDC) override {
        ++(position ? UpdatesWithPosition : UpdatesInPlace);
        return true;
    }

  private:
    HDC screenDc_ = nullptr;
};

class RendererOpsTest : public testing::Test, protected MagnifierParts<RecordingSurfaceOps, RecordingWindow> {
  protected:
    void SetUp() override {
        StartOnSmallScreen(ops, state, renderer);
        ops.Blits.clear();
        ops.ScreenContexts = 0;
    }
};

TEST_F(RendererOpsTest, CaptureCopiesTheWholeScreenWithLayeredWindows) {
    renderer.Capture();
    const std::vector<BlitCall> expected = {{{0, 0, 640, 480}, true, RasterOp::CaptureCopy}};
    EXPECT_EQ(ops.Blits, expected);
    EXPECT_EQ(ops.ScreenContexts, 1);
}

TEST_F(RendererOpsTest, LiveFrameCapturesOnlyTheSourceThenBlanksTheWindow) {
    state.ShowCursor = false;
    Magnify(100, 100);
    // 240 x 240 at zoom 2: a 120 x 120 source around the cursor; the window at the top-right.
    ASSERT_GE(ops.Blits.size(), 2u);
    EXPECT_EQ(ops.Blits[0], (BlitCall{{40, 40, 120, 120}, true, RasterOp::CaptureCopy}));
    EXPECT_EQ(ops.Blits[1], (BlitCall{{400, 0, 240, 240}, false, RasterOp::Blackness}));
    EXPECT_EQ(ops.ScreenContexts, 1);
    EXPECT_EQ(ops.UpdatesInPlace, 1) << "no drag: the window stays where it is";
    EXPECT_FALSE(state.Busy);

    state.Moving = true;
    Magnify(100, 100);
    EXPECT_EQ(ops.UpdatesWithPosition, 1) << "during a drag the window is placed";
}

TEST_F(RendererOpsTest, RefreshCapturesTheUnionPatchesTheOldPlaceAndCopiesTheNew) {
    const Rect u{100, 45, 250, 245};
    const Rect p{100, 50, 240, 240};
    const Rect c{110, 45, 240, 240};
    renderer.RefreshSnapshot(u, p, c);
    // Scratch holds u with its top-left corner at its own (0, 0); Snapshot holds the desktop.
    const std::vector<BlitCall> expected = {
        {{0, 0, 250, 245}, true, RasterOp::CaptureCopy},
        {{0, 5, 240, 240}, false, RasterOp::Copy},
        {c, false, RasterOp::Copy},
    };
    EXPECT_EQ(ops.Blits, expected);
}

TEST_F(RendererOpsTest, EffectsTakeTheirRasterOperation) {
    const struct {
        std::uint32_t effect;
        std::vector<BlitCall> blits;  // after the stretch
    } cases[] = {
        {clWhite, {}},
        {clBlack, {{{0, 0, 240, 240}, false, RasterOp::InvertCopy}}},
        {clAqua, {{{0, 0, 240, 240}, false, RasterOp::MergeCopy}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect 0x" << std::hex << c.effect);
        ops.Blits.clear();
        state.ColorEffect = c.effect;
        renderer.Flip_();
        EXPECT_EQ(ops.Blits, c.blits);
    }
}

TEST_F(RendererOpsTest, WithoutSurfacesNothingIsDrawn) {
    renderer.FinishMagnifying();
    renderer.Capture();
    Magnify(100, 100);
    renderer.Flip();
    renderer.RefreshSnapshot({0, 0, 10, 10}, {0, 0, 5, 5}, {5, 5, 5, 5});
    EXPECT_TRUE(ops.Blits.empty());
    EXPECT_EQ(ops.UpdatesWithPosition + ops.UpdatesInPlace, 0);
    EXPECT_EQ(renderer.CopyOfPicture(), nullptr);
}

}  // namespace
