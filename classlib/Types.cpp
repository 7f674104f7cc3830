#include "classlib/Types.h"

TColor ColorToRGB(TColor color) {
    if (color & 0x80000000)
        return ::GetSysColor(static_cast<int>(color & 0xFF));
    return color;
}
