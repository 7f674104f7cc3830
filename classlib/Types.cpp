#include "classlib/Types.h"

TColor ColorToRGB(TColor color) {
    if (color & 0x80000000)
        return ::GetSysColor(static_cast<int>(color & 0xFF));
    return color;
}

HCURSOR CursorHandle(TCursor cursor) {
    switch (cursor) {
        case crHandPoint:
            return ::LoadCursorW(nullptr, IDC_HAND);
        case crSizeAll:
            return ::LoadCursorW(nullptr, IDC_SIZEALL);
        case crDefault:
        case crArrow:
            break;
    }
    return ::LoadCursorW(nullptr, IDC_ARROW);
}
