// The choice between the pointer and the text cursor: which moved last, what counts as a move, and
// following turned off and on. Each case is a run of frames, with the readings each frame hands in
// and the point it must centre on.
#include <gtest/gtest.h>

#include "RowName.h"

#include <optional>
#include <ostream>
#include <vector>

#include "magnifier/FollowChoice.h"

namespace {

// The two pointer places differ by 5 pixels and the first two text cursor places by 7, in X alone,
// so a small shift along one axis has to count as a move.
constexpr ScreenPoint kPointer{900, 600};
constexpr ScreenPoint kPointer2{905, 600};
constexpr ScreenPoint kCaret{40, 50};
constexpr ScreenPoint kCaret2{47, 50};
constexpr ScreenPoint kDialog{300, 200};

// One step of a run: the two readings, the expected centre, and a switch that defaults to Keep so
// that most rows can leave it out. No value for the caret means that no text cursor was found in
// that frame.
struct Frame {
    ScreenPoint pointer;
    std::optional<ScreenPoint> caret;
    ScreenPoint centre;
    enum { Keep, Off, On } following = Keep;  // set before the frame
};

struct RunCase {
    const char* what;
    std::vector<Frame> frames;
};

// GoogleTest finds this by the argument's type and prints the sentence for a failing case instead
// of the object's bytes.
void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.what;
}

class FollowRun : public testing::TestWithParam<RunCase> {};

TEST_P(FollowRun, CentresOnWhatMovedLast) {
    // One object serves the whole run, because what counts as a move depends on the readings of
    // earlier frames. The frames of a case can therefore not be reordered or checked alone.
    FollowChoice choice;
    const auto& frames = GetParam().frames;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        // Keep makes no call at all, so the frames after an Off or On show that the setting lasts
        // by itself.
        if (f.following != Frame::Keep)
            choice.SetFollowing(f.following == Frame::On);
        const ScreenPoint centre = choice.Centre(f.pointer, f.caret);
        EXPECT_EQ(centre.X, f.centre.X) << "frame " << i;
        EXPECT_EQ(centre.Y, f.centre.Y) << "frame " << i;
    }
}

// Two cases rest on what is remembered. A text cursor that goes and returns to the same place is
// no move, so its last place must outlive the frames without one. It must also be recorded while
// following is off: otherwise, when it is turned on again, kCaret2 would be compared with the
// older kCaret and the region would jump.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    FollowRun,
    testing::Values(
        RunCase{"the first frame follows the pointer, also with a text cursor known",
                {{kPointer, kCaret, kPointer}, {kPointer, kCaret, kPointer}}},
        RunCase{"typing moves the text cursor: the region goes there and stays while nothing moves",
                {{kPointer, kCaret, kPointer},
                 {kPointer, kCaret2, kCaret2},
                 {kPointer, kCaret2, kCaret2},
                 {kPointer, kCaret2, kCaret2}}},
        RunCase{"a mouse move brings it back to the pointer, which it then follows",
                {{kPointer, kCaret, kPointer},
                 {kPointer, kCaret2, kCaret2},
                 {kPointer2, kCaret2, kPointer2},
                 {kPointer2, kCaret2, kPointer2},
                 {kPointer, kCaret2, kPointer}}},
        RunCase{"the text cursor read again at the same place is no move",
                {{kPointer, kCaret, kPointer}, {kPointer2, kCaret, kPointer2}, {kPointer2, kCaret, kPointer2}}},
        RunCase{"a text cursor that shows up where there was none is a move (the focus came into text)",
                {{kPointer, std::nullopt, kPointer}, {kPointer, kCaret, kCaret}}},
        RunCase{"a text cursor that goes is no move: the region stays where it was",
                {{kPointer, kCaret, kPointer},
                 {kPointer, kCaret2, kCaret2},
                 {kPointer, std::nullopt, kCaret2},
                 {kPointer, std::nullopt, kCaret2}}},
        RunCase{"a text cursor back at its last place after none is no move",
                {{kPointer, kCaret, kPointer}, {kPointer, std::nullopt, kPointer}, {kPointer, kCaret, kPointer}}},
        RunCase{"the focus moving to a dialog's control is a move to it",
                {{kPointer, kCaret, kPointer}, {kPointer, kCaret2, kCaret2}, {kPointer, kDialog, kDialog}}},
        RunCase{"both moved in one frame (a click into text): the pointer wins",
                {{kPointer, kCaret, kPointer}, {kPointer2, kCaret2, kPointer2}, {kPointer2, kCaret2, kPointer2}}},
        RunCase{"following off: the pointer alone, and typing leaves the region there",
                {{kPointer, kCaret, kPointer},
                 {kPointer, kCaret2, kCaret2},
                 {kPointer, kCaret2, kPointer, Frame::Off},
                 {kPointer, kCaret, kPointer},
                 {kPointer, kCaret2, kPointer}}},
        RunCase{"following on again: nothing moves until the text cursor does",
                {{kPointer, kCaret, kPointer},
                 {kPointer, kCaret2, kPointer, Frame::Off},
                 {kPointer, kCaret2, kPointer, Frame::On},
                 {kPointer, kCaret2, kPointer},
                 {kPointer, kCaret, kCaret}}}),
    RowName<RunCase>);

// Half the size, rounded down, is added to the corner: 11 + 0 and 46 + 7, then 144 + 111 and 89 +
// 9. The negative case shows why the edges are not averaged: (-100 - 97) / 2 in whole numbers
// gives -98, while -100 + 1 gives the expected -99.
TEST(MiddleOf, TheMiddleOfTheRectangleRoundedTowardItsTopLeft) {
    EXPECT_EQ(MiddleOf(Rect{11, 46, 1, 14}), (ScreenPoint{11, 53}));
    EXPECT_EQ(MiddleOf(Rect{144, 89, 222, 18}), (ScreenPoint{255, 98}));
    EXPECT_EQ(MiddleOf(Rect{-100, -7, 3, 3}), (ScreenPoint{-99, -6}));
}

// The runs above depend on this default: those that expect the text cursor to be followed from the
// start never call SetFollowing first.
TEST(FollowChoice, IsOnAtStart) {
    EXPECT_TRUE(FollowChoice().Following());
}

}  // namespace
