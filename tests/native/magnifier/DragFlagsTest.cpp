// The drag flags in both views: which press starts which drag, what a release, a leave and a move
// without the drag's button end, and when the release asks for the popup menu.
#include <gtest/gtest.h>

#include "WindowAt.h"
#include "magnifier/DragFlags.h"
#include "magnifier/LensDrag.h"
#include "magnifier/LiveDrag.h"

namespace {

// The windows in these tests stay well inside this screen, so a changed rectangle is the work of
// the drag and not of a screen edge.
constexpr ScreenSize kScreen{1280, 800};

using PressFn = void (*)(MagnifierState&, TMouseButton, std::int32_t, std::int32_t);

// The flags before and after one press. Moving and Sizing are never both set in the table: a
// running drag keeps its kind whichever button is pressed next.
struct PressCase {
    TMouseButton button;
    bool movingBefore, sizingBefore;
    bool movingAfter, sizingAfter;
};

constexpr PressCase kPressCases[] = {
    {mbLeft, false, false, true, false},    {mbRight, false, false, false, true},
    {mbMiddle, false, false, false, false},  // anchors only, no drag
    {mbLeft, false, true, false, true},      // no move while resizing
    {mbRight, true, false, true, false},     // no resize while moving
    {mbMiddle, true, false, true, false},   {mbLeft, true, false, true, false},
};

// Takes the press function as a parameter so that both views are held to the same table; a rule
// changed in one view alone fails here.
void CheckPressTable(PressFn press) {
    for (const auto& c : kPressCases) {
        MagnifierState s;
        s.WindowLeft = 100;
        s.WindowTop = 50;
        s.WindowWidth = 300;
        s.WindowHeight = 260;
        s.Moving = c.movingBefore;
        s.Sizing = c.sizingBefore;
        // Set beforehand so that the check below proves that the press clears it, even a press
        // that starts no drag.
        s.Dragged = true;
        press(s, c.button, 10, 20);
        SCOPED_TRACE(testing::Message() << "button " << int(c.button) << " moving " << c.movingBefore << " sizing "
                                        << c.sizingBefore);
        EXPECT_EQ(s.Moving, c.movingAfter);
        EXPECT_EQ(s.Sizing, c.sizingAfter);
        EXPECT_FALSE(s.Dragged);
        // The size is anchored on any of these presses, including the middle button and a press
        // during a drag of the other kind.
        EXPECT_EQ(s.DownWidth, 300);
        EXPECT_EQ(s.DownHeight, 260);
    }
}

TEST(Press, LiveViewFlags) {
    CheckPressTable(LivePress);
}

TEST(Press, LensViewFlags) {
    CheckPressTable(LensPress);
}

// The last member is the expected return value of MouseRelease: whether the caller should open the
// popup menu.
struct ReleaseCase {
    TMouseButton button;
    bool moving, sizing, dragged;
    bool menu;
};

TEST(Release, OpensTheMenuOnlyForTheRightButtonWithoutAResizeStep) {
    const ReleaseCase cases[] = {
        {mbRight, false, true, false, true},   // right click without a move
        {mbRight, false, true, true, false},   // a resize step was handled
        {mbRight, true, false, false, true},   // right press and release during a left drag
        {mbRight, false, false, false, true},  // idle
        {mbLeft, true, false, false, false},    {mbLeft, false, true, true, false},
        {mbMiddle, false, false, false, false},
    };
    // The drag flags are cleared whichever button comes up, so a left release also ends a resize
    // that the right button started. The return value has to be worked out from the flags before
    // they are cleared.
    for (const auto& c : cases) {
        MagnifierState s;
        s.Moving = c.moving;
        s.Sizing = c.sizing;
        s.Dragged = c.dragged;
        SCOPED_TRACE(testing::Message() << "button " << int(c.button) << " moving " << c.moving << " sizing "
                                        << c.sizing << " dragged " << c.dragged);
        EXPECT_EQ(MouseRelease(s, c.button), c.menu);
        EXPECT_FALSE(s.Moving);
        EXPECT_FALSE(s.Sizing);
        EXPECT_FALSE(s.Dragged);
    }
}

// The right press during the left drag starts no resize, so its release finds Sizing false and
// asks for the menu. It also ends the move, and the last line shows that the next pointer move
// does nothing, although no left release has come.
TEST(Release, RightPressAndReleaseDuringALeftDragEndsItWithTheMenu) {
    auto s = WindowAt({0, 0, 240, 240}, 2);
    LensPress(s, mbLeft, 10, 10);
    LensPress(s, mbRight, 20, 20);
    EXPECT_TRUE(s.Moving);
    EXPECT_FALSE(s.Sizing);
    EXPECT_TRUE(MouseRelease(s, mbRight));
    EXPECT_FALSE(LensMouseMove(s, 50, 50, kScreen).has_value());
}

TEST(Leave, EndsADragInEitherView) {
    struct Case {
        bool moving, sizing, dragged;
        bool draggedAfter;
    };
    // Dragged is cleared only together with a drag. In the third case neither flag is set, so a
    // leave keeps Dragged as it was, unlike a release, which clears it regardless.
    const Case cases[] = {
        {true, false, false, false}, {false, true, true, false}, {false, false, true, true},  // no drag: nothing to end
    };
    for (const auto& c : cases) {
        MagnifierState s;
        s.Moving = c.moving;
        s.Sizing = c.sizing;
        s.Dragged = c.dragged;
        MouseLeave(s);
        EXPECT_FALSE(s.Moving);
        EXPECT_FALSE(s.Sizing);
        EXPECT_EQ(s.Dragged, c.draggedAfter);
    }
}

// Both views run on one state, so the single window check at the end covers the two of them: a
// step that still moved or resized the window in either view would show there.
TEST(Leave, TheNextMoveChangesNothingUntilANewPress) {
    auto s = WindowAt({100, 50, 240, 240}, 2);

    LivePress(s, mbLeft, 10, 10);
    MouseLeave(s);
    EXPECT_EQ(LiveMouseMove(s, 60, 60, kScreen), LiveMoveResult::None);

    LensPress(s, mbRight, 10, 10);
    MouseLeave(s);
    EXPECT_FALSE(LensMouseMove(s, 60, 60, kScreen).has_value());
    EXPECT_EQ(s.Window(), (Rect{100, 50, 240, 240}));
}

TEST(LostRelease, AMoveWithoutTheDragsButtonEndsTheDrag) {
    struct Case {
        bool moving, sizing;
        bool leftHeld, rightHeld;
        bool ends;
    };
    const Case cases[] = {
        {true, false, true, false, false},    // a move with its left button held
        {true, false, false, false, true},    // the left release was lost
        {true, false, false, true, true},     // only the right button held: the move's button is up
        {false, true, false, true, false},    // a resize with its right button held
        {false, true, false, false, true},    // the right release was lost
        {false, true, true, false, true},     // only the left button held: the resize's button is up
        {false, false, false, false, false},  // no drag: nothing to end
        {false, false, true, true, false},
    };
    // Dragged starts out true so that both outcomes can be told apart: it goes false when a drag
    // ends, and stays true when the button is still held or no drag was running.
    for (const auto& c : cases) {
        MagnifierState s;
        s.Moving = c.moving;
        s.Sizing = c.sizing;
        s.Dragged = true;
        SCOPED_TRACE(testing::Message() << "moving " << c.moving << " sizing " << c.sizing << " left " << c.leftHeld
                                        << " right " << c.rightHeld);
        EXPECT_EQ(EndDragWithoutItsButton(s, HeldButtons{c.leftHeld, c.rightHeld}), c.ends);
        EXPECT_EQ(s.Moving, c.moving && !c.ends);
        EXPECT_EQ(s.Sizing, c.sizing && !c.ends);
        EXPECT_EQ(s.Dragged, !c.ends) << "a drag that ends clears Dragged, as a release does";
    }
}

TEST(LostRelease, AfterAPressWithNoReleaseMovesWithNoButtonChangeNothingInEitherView) {
    struct Case {
        TMouseButton button;
        bool lens;
    };
    const Case cases[] = {{mbRight, false}, {mbLeft, false}, {mbRight, true}, {mbLeft, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << int(c.button) << (c.lens ? " lens" : " live"));
        auto s = WindowAt({100, 50, 240, 240}, 2);
        (c.lens ? LensPress : LivePress)(s, c.button, 10, 10);
        // The first step ends the drag and is not handed on. In the second and third steps there
        // is no drag left to end, so the call returns false and the moves reach the view's own
        // handler, which must leave the window alone.
        for (int step = 1; step <= 3; ++step) {
            const std::int32_t x = 10 + 40 * step;
            if (EndDragWithoutItsButton(s, HeldButtons{}))
                continue;
            if (c.lens)
                EXPECT_FALSE(LensMouseMove(s, x, x, kScreen).has_value());
            else
                EXPECT_EQ(LiveMouseMove(s, x, x, kScreen), LiveMoveResult::None);
        }
        EXPECT_EQ(s.Window(), (Rect{100, 50, 240, 240}));
        EXPECT_FALSE(s.Moving || s.Sizing);
    }
}

// The left press does not turn the resize into a move, but the anchors are taken anew. The first
// move adds 60 and 20, giving 300 x 260. The second press at client x 100 sets DownX to the screen
// position 200, so the move to 110 adds 10 to 300. Measured from the first press, at screen x 300,
// the same move would count as -90.
TEST(Press, OtherButtonDuringALensResizeRetakesTheAnchors) {
    auto s = WindowAt({100, 50, 240, 240}, 2);
    LensPress(s, mbRight, 200, 200);
    ASSERT_TRUE(LensMouseMove(s, 260, 220, kScreen).has_value());
    // Set by hand so that the check after the second press sees it cleared, whatever the move
    // before it did with the flag.
    s.Dragged = true;

    LensPress(s, mbLeft, 100, 100);
    EXPECT_TRUE(s.Sizing);
    EXPECT_FALSE(s.Moving);
    EXPECT_FALSE(s.Dragged);
    EXPECT_EQ(s.DownX, 200);
    EXPECT_EQ(s.DownWidth, 300);
    EXPECT_EQ(s.DownSourceLeft, s.SourceLeft);
    ASSERT_TRUE(LensMouseMove(s, 110, 100, kScreen).has_value());
    EXPECT_EQ(s.Window(), (Rect{100, 50, 310, 260}));
}

}  // namespace
