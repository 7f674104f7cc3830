// Mouse input on a form: the events each message maps to, signed client coordinates, the
// capture held for the length of a drag (and given back when a move shows its release was lost),
// the leave events, and wheel accumulation.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClasslibFixture.h"
#include "classlib/Form.h"

namespace {

LPARAM Point(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

struct MouseProbe : TForm {
    MouseProbe() {
        BorderStyle = bsNone;
        SetClientWidth(100);
        SetClientHeight(80);
        OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
            Record(sender, "down", button, shift, x, y);
        };
        OnMouseUp = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
            Record(sender, "up", button, shift, x, y);
        };
        OnMouseMove = [this](TObject* sender, TShiftState shift, int x, int y) {
            Record(sender, "move", mbLeft, shift, x, y);
        };
        OnDblClick = [this](TObject* sender) { log.push_back(sender == this ? "dblclick" : "dblclick from?"); };
        OnMouseLeave = [this](TObject*) { ++leaves; };
        OnMouseWheelUp = [this](TObject*, TShiftState shift, TPoint pos, bool&) {
            wheel += "U";
            lastWheelPos = pos;
            lastWheelShift = shift;
        };
        OnMouseWheelDown = [this](TObject*, TShiftState shift, TPoint pos, bool&) {
            wheel += "D";
            lastWheelPos = pos;
            lastWheelShift = shift;
        };
    }
    void Record(TObject* sender, const char* what, TMouseButton button, TShiftState shift, int x, int y) {
        static const char* const names[] = {"left", "right", "middle"};
        std::string entry = std::string(what) + (std::string(what) == "move" ? "" : std::string(" ") + names[button]) +
                            " " + std::to_string(x) + "," + std::to_string(y);
        if (shift.Shift)
            entry += " shift";
        if (shift.Ctrl)
            entry += " ctrl";
        if (shift.Left)
            entry += " L";
        if (shift.Right)
            entry += " R";
        if (shift.Middle)
            entry += " M";
        if (shift.Double)
            entry += " double";
        if (sender != this)
            entry += " (wrong sender)";
        log.push_back(entry);
    }
    std::vector<std::string> log;
    int leaves = 0;
    std::string wheel;
    TPoint lastWheelPos;
    TShiftState lastWheelShift;
};

struct MouseCase {
    UINT msg;
    WPARAM keys;
    int x, y;
    const char* expected;
};

class FormMouseMapping : public ClasslibTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(FormMouseMapping, EachMessageMapsToItsEventWithSignedClientCoordinates) {
    auto* form = Make<MouseProbe>();
    SendMessageW(form->Handle(), GetParam().msg, GetParam().keys, Point(GetParam().x, GetParam().y));
    ASSERT_FALSE(form->log.empty());
    EXPECT_EQ(form->log.back(), GetParam().expected);
    ReleaseCapture();
}

INSTANTIATE_TEST_SUITE_P(
    Messages,
    FormMouseMapping,
    ::testing::Values(MouseCase{WM_LBUTTONDOWN, MK_LBUTTON, 10, 20, "down left 10,20 L"},
                      MouseCase{WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, -3, 5, "down right -3,5 shift R"},
                      MouseCase{WM_MBUTTONDOWN, MK_MBUTTON | MK_CONTROL, 7, -200, "down middle 7,-200 ctrl M"},
                      MouseCase{WM_LBUTTONUP, 0, 1, 2, "up left 1,2"},
                      MouseCase{WM_RBUTTONUP, MK_LBUTTON, -1, -1, "up right -1,-1 L"},
                      MouseCase{WM_MBUTTONUP, 0, 300, 400, "up middle 300,400"},
                      MouseCase{WM_MOUSEMOVE, MK_LBUTTON, -32768, 32767, "move -32768,32767 L"},
                      MouseCase{WM_RBUTTONDBLCLK, MK_RBUTTON, 4, 4, "down right 4,4 R double"}));

TEST_F(ClasslibTest, ALeftDoubleClickRunsOnDblClickThenOnMouseDownWithDouble) {
    auto* form = Make<MouseProbe>();
    SendMessageW(form->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, Point(3, 4));
    SendMessageW(form->Handle(), WM_LBUTTONUP, 0, Point(3, 4));
    EXPECT_EQ(form->log, (std::vector<std::string>{"dblclick", "down left 3,4 L double", "up left 3,4"}));
}

TEST_F(ClasslibTest, CaptureIsHeldUntilNoButtonRemainsDown) {
    auto* form = Make<MouseProbe>();
    form->Show();
    HWND hwnd = form->Handle();
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
    EXPECT_EQ(GetCapture(), hwnd);
    SendMessageW(hwnd, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, Point(5, 5));
    SendMessageW(hwnd, WM_LBUTTONUP, MK_RBUTTON, Point(5, 5));
    EXPECT_EQ(GetCapture(), hwnd) << "the right button is still down";
    SendMessageW(hwnd, WM_RBUTTONUP, 0, Point(5, 5));
    EXPECT_NE(GetCapture(), hwnd);
    EXPECT_EQ(form->leaves, 0) << "releasing our own capture is not a leave";
}

TEST_F(ClasslibTest, AMoveWithNoButtonHeldGivesBackTheCaptureOfAPressWhoseReleaseNeverCame) {
    auto* form = Make<MouseProbe>();
    form->Show();
    HWND hwnd = form->Handle();
    SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, Point(5, 5));
    SendMessageW(hwnd, WM_MOUSEMOVE, MK_RBUTTON, Point(9, 9));
    EXPECT_EQ(GetCapture(), hwnd) << "the button is still held";
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, Point(12, 12));
    EXPECT_NE(GetCapture(), hwnd) << "no button held: the release was lost";
    EXPECT_EQ(form->log.back(), "move 12,12") << "the move itself still reaches the form";
    EXPECT_EQ(form->leaves, 0) << "giving back our own capture is not a leave";
}

TEST_F(ClasslibTest, ALostCaptureEndsTheDragWithOnMouseLeave) {
    auto* form = Make<MouseProbe>();
    auto* other = Make<TForm>();
    form->Show();
    HWND hwnd = form->Handle();
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
    ASSERT_EQ(GetCapture(), hwnd);
    SetCapture(other->Handle());
    EXPECT_EQ(form->leaves, 1);
    ReleaseCapture();
}

TEST_F(ClasslibTest, WmMouseLeaveIsALeaveOnlyWhileTheFormDoesNotHoldTheCapture) {
    auto* form = Make<MouseProbe>();
    form->Show();
    HWND hwnd = form->Handle();
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
    SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(form->leaves, 0) << "dragging outside the window";
    SendMessageW(hwnd, WM_LBUTTONUP, 0, Point(5, 5));
    SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(form->leaves, 1);
}

struct WheelCase {
    std::vector<short> deltas;
    const char* expected;
};

class FormWheel : public ClasslibTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(FormWheel, OneEventPer120UnitsWithTheRemainderKept) {
    auto* form = Make<MouseProbe>();
    for (short delta : GetParam().deltas)
        SendMessageW(form->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(delta)), Point(-5, 700));
    EXPECT_EQ(form->wheel, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Deltas,
                         FormWheel,
                         ::testing::Values(WheelCase{{60}, ""},
                                           WheelCase{{60, 60}, "U"},
                                           WheelCase{{240}, "UU"},
                                           WheelCase{{-120}, "D"},
                                           WheelCase{{-60, -60, -60}, "D"},
                                           WheelCase{{90, -30, 60}, "U"},
                                           WheelCase{{120, -240, 360}, "UDDUUU"}));

TEST_F(ClasslibTest, TheWheelEventsGetTheScreenPositionAndShiftState) {
    auto* form = Make<MouseProbe>();
    SendMessageW(form->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-120)), Point(-5, 700));
    ASSERT_EQ(form->wheel, "D");
    EXPECT_EQ(form->lastWheelPos.X, -5);
    EXPECT_EQ(form->lastWheelPos.Y, 700);
    EXPECT_TRUE(form->lastWheelShift.Shift);
}

}  // namespace
