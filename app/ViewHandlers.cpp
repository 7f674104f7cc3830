// The frame timer and the mouse on the window, in both views. The live view's press and move
// (FormMouseDown_, FormMouseMove_) move and resize the window and draw a frame after each change;
// the lens view's (FormMouseDown, FormMouseMove) drag the lens over the frozen snapshot; the
// release, leave and double-click handlers serve both views. The arithmetic is the drag rules'
// (magnifier/LiveDrag, LensDrag), the drawing the renderer's.
#include "app/Unit1.h"
#include "magnifier/DragFlags.h"
#include "magnifier/LensDrag.h"
#include "magnifier/LiveDrag.h"

void TMainForm::Timer1Timer(TObject*) {
    if (State.Busy)
        return;
    if (FollowUnannouncedDisplayChange())
        return;
    POINT cursor{};
    // The position cannot be read while another desktop is active: skip the frame.
    if (!ops_->CursorPosition(cursor))
        return;
    Magnify(cursor.x, cursor.y);
}

void TMainForm::Magnify(std::int32_t x, std::int32_t y) {
    renderer_.LiveFrame(x, y);
}

void TMainForm::FormMouseDown_(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    SetCursor(crSizeAll);
    LivePress(State, Button, X, Y);
}

void TMainForm::FormMouseMove_(TObject*, TShiftState, int X, int Y) {
    const LiveMoveResult result = LiveMouseMove(State, X, Y, CurrentScreenSize());
    if (result == LiveMoveResult::None)
        return;
    if (Timer1->OnTimer)
        Timer1->OnTimer(this);
    if (result == LiveMoveResult::Resized)
        State.Dragged = true;
}

void TMainForm::FormMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    // The lens has no timer: a press is where it meets a screen that changed size meanwhile.
    if (FollowUnannouncedDisplayChange())
        return;
    SetCursor(crSizeAll);
    LensPress(State, Button, X, Y);
}

void TMainForm::FormMouseMove(TObject*, TShiftState, int X, int Y) {
    const std::optional<LensStep> step = LensMouseMove(State, X, Y, CurrentScreenSize());
    if (!step)
        return;
    renderer_.MoveLens(*step);
    if (!step->Move)
        State.Dragged = true;
}

void TMainForm::FormMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    SetCursor(crHandPoint);
    // The drag ends before the menu opens: a command chosen in it never runs during a drag.
    if (MouseRelease(State, Button))
        PopupMenu1->Popup(State.WindowLeft + X, State.WindowTop + Y);
}

void TMainForm::FormMouseLeave(TObject*) {
    MouseLeave(State);
}

void TMainForm::FormDblClick(TObject*) {
    if (State.ViewMode == vmFreezed) {
        Hide();
        Show();
    }
}
