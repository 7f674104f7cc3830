// A timer tick whose cursor position cannot be read skips its frame: nothing is captured or
// rendered, and the next readable tick produces a frame as usual.
#include "ViewFixture.h"

namespace {

class CursorUnreadableTest : public ViewFixture {};

TEST_F(CursorUnreadableTest, TickIsSkippedThenTheNextFrameComes) {
    constexpr std::uint32_t kMarker = 0x123456;
    FillSnapshot([](int, int) { return kMarker; });
    state.ShowCursor = false;
    ops.Cursor = [](POINT&) { return false; };
    Tick();
    EXPECT_FALSE(state.Busy);
    const Rect w = state.Window();
    EXPECT_EQ(SnapshotAt(w.Left + 5, w.Top + 5), kMarker) << "no frame blanked the window's area";
    EXPECT_EQ(SnapshotAt(200, 200), kMarker);

    ops.Cursor = [](POINT& p) {
        p = POINT{200, 200};
        return true;
    };
    Tick();
    EXPECT_EQ(SnapshotAt(w.Left + 5, w.Top + 5), 0x000000u) << "the frame blanked the window's area";
    EXPECT_EQ(state.SourceLeft, 200 - state.SourceWidth / 2);
    EXPECT_EQ(state.SourceTop, 200 - state.SourceHeight / 2);
}

}  // namespace
