// Shift state from the key flags of a mouse message, or from the keyboard state now.
#pragma once

#include <windows.h>

#include "classlib/Types.h"

TShiftState ShiftStateFromKeys(WPARAM keys);
TShiftState CurrentShiftState();
