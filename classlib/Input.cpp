#include "classlib/Input.h"

namespace {

bool KeyDown(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

TShiftState ShiftStateFromKeys(WPARAM keys) {
    TShiftState shift;
    shift.Shift = (keys & MK_SHIFT) != 0;
    shift.Ctrl = (keys & MK_CONTROL) != 0;
    shift.Left = (keys & MK_LBUTTON) != 0;
    shift.Right = (keys & MK_RBUTTON) != 0;
    shift.Middle = (keys & MK_MBUTTON) != 0;
    // Mouse messages carry no Alt flag.
    shift.Alt = KeyDown(VK_MENU);
    return shift;
}

TShiftState CurrentShiftState() {
    TShiftState shift;
    shift.Shift = KeyDown(VK_SHIFT);
    shift.Ctrl = KeyDown(VK_CONTROL);
    shift.Alt = KeyDown(VK_MENU);
    shift.Left = KeyDown(VK_LBUTTON);
    shift.Right = KeyDown(VK_RBUTTON);
    shift.Middle = KeyDown(VK_MBUTTON);
    return shift;
}
