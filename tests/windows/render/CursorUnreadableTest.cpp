// A timer tick whose cursor position cannot be read skips its frame: nothing is captured or
// rendered, and the next readable tick produces a frame as usual.
#include "MainFormFixture.h"

namespace {

class CursorUnreadableTest : public MainFormFixture {};

TEST_F(CursorUnreadableTest, TickIsSkippedThenTheNextFrameComes) {
    constexpr std::uint32_t kMarker = 0x123456;
    FillSnapshot([](int, int) { return kMarker; });
    State().ShowCursor = false;
    Platform().Cursor = [](POINT&) { return false; };
    Form().Timer1Timer(nullptr);
    EXPECT_FALSE(State().Busy);
    const Rect w = State().Window();
    EXPECT_EQ(SnapshotAt(w.Left + 5, w.Top + 5), kMarker) << "no frame blanked the window's area";
    EXPECT_EQ(SnapshotAt(200, 200), kMarker);

    Platform().Cursor = [](POINT& p) {
        p = POINT{200, 200};
        return true;
    };
    Form().Timer1Timer(nullptr);
    EXPECT_EQ(SnapshotAt(w.Left + 5, w.Top + 5), 0x000000u) << "the frame blanked the window's area";
    EXPECT_EQ(State().SourceLeft, 200 - State().SourceWidth / 2);
    EXPECT_EQ(State().SourceTop, 200 - State().SourceHeight / 2);
}

}  // namespace
