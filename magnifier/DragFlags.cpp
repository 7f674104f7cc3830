#include "magnifier/DragFlags.h"

void BeginDrag(MagnifierState& s, TMouseButton button) {
    if (button == mbLeft && !s.Sizing)
        s.Moving = true;
    if (button == mbRight && !s.Moving)
        s.Sizing = true;
    s.Dragged = false;
}

bool ReleaseOpensMenu(const MagnifierState& s, TMouseButton button) {
    return button == mbRight && !s.Dragged;
}

void EndDrag(MagnifierState& s) {
    s.Moving = false;
    s.Sizing = false;
    s.Dragged = false;
}

bool MouseRelease(MagnifierState& s, TMouseButton button) {
    const bool openMenu = ReleaseOpensMenu(s, button);
    EndDrag(s);
    return openMenu;
}

void MouseLeave(MagnifierState& s) {
    if (s.Moving || s.Sizing)
        EndDrag(s);
}

bool EndDragWithoutItsButton(MagnifierState& s, HeldButtons held) {
    if (!(s.Moving && !held.Left) && !(s.Sizing && !held.Right))
        return false;
    EndDrag(s);
    return true;
}
