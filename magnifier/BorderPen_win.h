// The dashed pen of the window border: white, 3 pixels drawn and 3 left out.
#pragma once

#include "classlib/Handles.h"

// A cosmetic user-style pen with the style {3, 3}. NOTE: some GDI implementations scale the
// style units of cosmetic pens (Wine draws {3, 3} as 9 on, 9 off), so the pen is measured once
// by drawing a test line, and made again with the style scaled back when the runs come out longer.
UniquePen MakeBorderPen();
