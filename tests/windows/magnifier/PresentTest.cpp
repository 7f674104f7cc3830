// Which presents reach the window: the layered-window update is sent only when the picture, its
// size, the view or (when the window is placed) its position differ from what the window was last
// given, and always after anything that may have left the window showing something else.
// The renderer draws on its real surfaces; the double only records the updates (or fails them).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "MagnifierParts.h"
#include "RecordingWindow.h"
#include "TestPlatform.h"

namespace {

struct Update {
    bool WithPosition;
    POINT Position;
    SIZE Size;
};

class UpdateRecordingOps : public TestSurfaceOps {
  public:
    std::vector<Update> Updates;
    bool Fail = false;

    bool UpdateLayered(HWND, const POINT* position, SIZE size, HDC) override {
        Updates.push_back({position != nullptr, position ? *position : POINT{}, size});
        return !Fail;
    }
};

class PresentTest : public testing::Test, protected MagnifierParts<UpdateRecordingOps, RecordingWindow> {
  protected:
    void SetUp() override {
        StartOnSmallScreen(ops, state, renderer);
        state.ViewMode = vmOutside;
        state.ShowCursor = false;
        PaintSnapshot(0x336699);
        renderer.Flip_();
        ASSERT_EQ(ops.Updates.size(), 1u) << "the first picture is always sent";
        ops.Updates.clear();
    }

    void PaintSnapshot(COLORREF colour) {
        HDC dc = ops.Snapshot()->Canvas().Handle();
        UniqueBrush brush(CreateSolidBrush(colour));
        const RECT all{0, 0, 640, 480};
        FillRect(dc, &all, brush.get());
    }
    void SetSnapshotPixel(int x, int y, COLORREF colour) { SetPixel(ops.Snapshot()->Canvas().Handle(), x, y, colour); }
};

TEST_F(PresentTest, TheSamePictureAgainIsNotSent) {
    renderer.Flip_();
    renderer.Flip_();
    EXPECT_TRUE(ops.Updates.empty());

    // Placed where it was last placed, the window is not moved again either.
    renderer.Flip();
    ASSERT_EQ(ops.Updates.size(), 1u) << "the window was never placed yet";
    renderer.Flip();
    renderer.Flip_();
    EXPECT_EQ(ops.Updates.size(), 1u);
}

TEST_F(PresentTest, EachChangeOfPictureSizeOrPlaceIsSent) {
    renderer.Flip();
    ops.Updates.clear();
    // The source rectangle of the creation defaults, magnified twice.
    const Rect source = state.Source();
    const struct {
        const char* name;
        std::function<void()> change;
        bool withPosition;
    } cases[] = {
        {"a pixel at the source's top-left", [&] { SetSnapshotPixel(source.Left, source.Top, 0x0000FF); }, false},
        {"a pixel in the source's last row and column",
         [&] { SetSnapshotPixel(source.Left + source.Width - 2, source.Top + source.Height - 2, 0x00FF00); }, false},
        {"the colour effect", [&] { state.ColorEffect = clBlack; }, false},
        {"the colour effect back", [&] { state.ColorEffect = clWhite; }, false},
        {"mirroring", [&] { state.MirrorX = !state.MirrorX; }, false},
        {"a row less", [&] { --state.WindowHeight; }, false},
        {"a column more", [&] { ++state.WindowWidth; }, false},
        {"the place, by one pixel", [&] { --state.WindowLeft; }, true},
        {"the place, down", [&] { ++state.WindowTop; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ops.Updates.clear();
        c.change();
        if (c.withPosition)
            renderer.Flip();
        else
            renderer.Flip_();
        ASSERT_EQ(ops.Updates.size(), 1u);
        EXPECT_EQ(ops.Updates[0].WithPosition, c.withPosition);
        EXPECT_EQ(ops.Updates[0].Size.cx, state.WindowWidth);
        EXPECT_EQ(ops.Updates[0].Size.cy, state.WindowHeight);
        if (c.withPosition) {
            EXPECT_EQ(ops.Updates[0].Position.x, state.WindowLeft);
            EXPECT_EQ(ops.Updates[0].Position.y, state.WindowTop);
        }
        // And the same frame once more is not.
        renderer.Flip_();
        EXPECT_EQ(ops.Updates.size(), 1u);
    }

    // A new place with Flip_ does not move the window: nothing to send for the same picture.
    ops.Updates.clear();
    state.WindowLeft -= 3;
    renderer.Flip_();
    EXPECT_TRUE(ops.Updates.empty());
    renderer.Flip();
    EXPECT_EQ(ops.Updates.size(), 1u) << "placing it there is";
}

TEST_F(PresentTest, WhatMayLeaveTheWindowOutOfDateForcesTheNextPresent) {
    const struct {
        const char* name;
        std::function<void()> event;
    } cases[] = {
        {"a capture (the window is shown, or the lens view taken)", [&] { renderer.Capture(); }},
        {"new surfaces (display change)",
         [&] {
             renderer.FinishMagnifying();
             renderer.StartMagnifying(ops.CurrentDesktop());
             PaintSnapshot(0x336699);
         }},
        {"the other view", [&] { state.ViewMode = vmFreezed; }},
        {"back to the live view", [&] { state.ViewMode = vmOutside; }},
        {"a new target window", [&] { renderer.SetPresentTarget(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.event();
        ops.Updates.clear();
        renderer.Flip_();
        EXPECT_EQ(ops.Updates.size(), 1u);
        renderer.Flip_();
        EXPECT_EQ(ops.Updates.size(), 1u) << "only the next one";
    }
}

TEST_F(PresentTest, AFailedUpdateIsSentAgainUntilItSucceeds) {
    SetSnapshotPixel(state.SourceLeft + 10, state.SourceTop + 10, 0xFFFFFF);
    ops.Fail = true;
    renderer.Flip_();
    renderer.Flip_();
    EXPECT_EQ(ops.Updates.size(), 2u);
    ops.Fail = false;
    renderer.Flip_();
    renderer.Flip_();
    EXPECT_EQ(ops.Updates.size(), 3u);
}

TEST_F(PresentTest, LiveFramesOfAStillScreenAreSentOnce) {
    // Everything before the update still runs: each frame captures the source and blanks the
    // window into Snapshot, so the picture is the same only because the screen is.
    Magnify(100, 100);
    ASSERT_EQ(ops.Updates.size(), 1u) << "the screen replaced the painted source";
    Magnify(100, 100);
    Magnify(100, 100);
    EXPECT_EQ(ops.Updates.size(), 1u);
    EXPECT_FALSE(state.Busy);

    // A drag places the window: the first frame of it moves the window, the next ones do not.
    state.Moving = true;
    Magnify(100, 100);
    Magnify(100, 100);
    ASSERT_EQ(ops.Updates.size(), 2u);
    EXPECT_TRUE(ops.Updates.back().WithPosition);
}

}  // namespace
