#include "magnifier/BorderPen_win.h"

#include "classlib/Bitmap.h"

namespace {

UniquePen MakeDashedPen(DWORD on, DWORD off) {
    const DWORD style[2] = {on, off};
    LOGBRUSH brush{BS_SOLID, RGB(255, 255, 255), 0};
    return UniquePen(ExtCreatePen(PS_USERSTYLE, 1, &brush, 2, style));
}

// Length of the first drawn run of a pen on a horizontal line.
int MeasureFirstDash(HPEN pen) {
    constexpr int kLength = 64;
    TBitmap probe;
    probe.SetSize(kLength, 1);
    HDC dc = probe.Canvas().Handle();
    PatBlt(dc, 0, 0, kLength, 1, BLACKNESS);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    {
        SelectScope selected(dc, pen);
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, kLength, 0);
    }
    SetBkMode(dc, oldMode);
    const std::uint32_t* bits = probe.Bits();
    int run = 0;
    while (run < kLength && (bits[run] & 0x00FFFFFF) == 0x00FFFFFF)
        ++run;
    return run;
}

}  // namespace

UniquePen MakeBorderPen() {
    UniquePen pen = MakeDashedPen(3, 3);
    const int measured = MeasureFirstDash(pen.get());
    if (measured == 3 || measured <= 0 || measured % 3 != 0)
        return pen;
    const int unit = measured / 3;
    if (3 % unit != 0)
        return pen;
    UniquePen scaled = MakeDashedPen(3 / unit, 3 / unit);
    if (MeasureFirstDash(scaled.get()) == 3)
        return scaled;
    return pen;
}
