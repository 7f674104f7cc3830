// The lens view: the window is a magnifying glass over the frozen Snapshot. Each drag step
// refreshes Snapshot from the live screen over the area the window is about to cover, patching
// the window's old place from Snapshot itself, then renders and presents. Also the release,
// leave and double-click handlers, which serve both views.
#include "app/Unit1.h"
#include "magnifier/LensDrag.h"

void TMainForm::FormMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    SetCursor(crSizeAll);
    LensPress(State, Button, X, Y);
}

void TMainForm::FormMouseMove(TObject*, TShiftState, int X, int Y) {
    const std::optional<LensStep> step = LensMouseMove(State, X, Y, CurrentScreenSize());
    if (!step)
        return;
    // The window is given Output even when the refresh or the render fails; the error then goes
    // on to the error handler.
    try {
        RefreshSnapshot(step->Union, step->Previous, step->Current);
        RenderOutput(State.SourceLeft, State.SourceTop, State.SourceWidth, State.SourceHeight);
    } catch (...) {
        PresentOutput(step->Move);
        throw;
    }
    PresentOutput(step->Move);
    if (!step->Move)
        State.Dragged = true;
}

void TMainForm::RefreshSnapshot(const Rect& u, const Rect& p, const Rect& c) {
    if (!Snapshot || !Scratch)
        return;
    HDC scratch = Scratch->Canvas().Handle();
    HDC snapshot = Snapshot->Canvas().Handle();
    {
        WindowDc screen(GetDesktopWindow());
        BitBlt(scratch, u.Left, u.Top, u.Width, u.Height, screen.get(), u.Left, u.Top, SRCCOPY | CAPTUREBLT);
    }
    BitBlt(scratch, p.Left, p.Top, p.Width, p.Height, snapshot, p.Left, p.Top, SRCCOPY);
    BitBlt(snapshot, c.Left, c.Top, c.Width, c.Height, scratch, c.Left, c.Top, SRCCOPY);
}

void TMainForm::FormMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    SetCursor(crHandPoint);
    const bool openMenu = Button == mbRight && !State.Dragged;
    const std::int32_t menuX = State.WindowLeft + X;
    const std::int32_t menuY = State.WindowTop + Y;
    if (openMenu)
        PopupMenu1->Popup(menuX, menuY);
    MouseRelease(State, Button);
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
