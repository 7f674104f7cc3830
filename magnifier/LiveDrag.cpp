#include "magnifier/LiveDrag.h"

#include "magnifier/DragFlags.h"
#include "magnifier/ResizeStep.h"
#include "magnifier/ZoomAndSize.h"

void SelectLiveView(MagnifierState& s) {
    s.ViewMode = vmOutside;
    s.Busy = false;
}

void LiveDpi(MagnifierState& s, std::int32_t dpi, Rect suggested, const Desktop& desktop) {
    const Rect before = s.Window();
    ApplyDpi(s, dpi, suggested, desktop);
    if (s.Sizing) {
        s.DownX += before.Left - s.WindowLeft;
        s.DownY += before.Top - s.WindowTop;
    }
    if (s.Moving) {
        if (before.Width > 0)
            s.DownX = s.DownX * s.WindowWidth / before.Width;
        if (before.Height > 0)
            s.DownY = s.DownY * s.WindowHeight / before.Height;
    }
}

void LivePress(MagnifierState& s, TMouseButton button, std::int32_t x, std::int32_t y) {
    s.DownX = x;
    s.DownY = y;
    s.DownLeft = s.WindowLeft;
    s.DownTop = s.WindowTop;
    s.DownWidth = s.WindowWidth;
    s.DownHeight = s.WindowHeight;
    BeginDrag(s, button);
}

namespace {

// NOTE: where the window cannot stand it is kept on the monitor under the pointer, not under the
// window's centre: a window held at the edge of a taller monitor beside a shorter one would keep
// its centre there however far the pointer goes on (each limit re-bases the grab point), while the
// pointer crosses onto the other monitor and takes the window with it.
void MoveStep(MagnifierState& s, std::int32_t x, std::int32_t y, const Desktop& desktop) {
    const Rect wanted{s.WindowLeft + x - s.DownX, s.WindowTop + y - s.DownY, s.WindowWidth, s.WindowHeight};
    const KeptRect kept = KeepOnDesktop(wanted, desktop, {s.WindowLeft + x, s.WindowTop + y}, EdgeRule::Past);
    // Each limit re-bases the grab point, so the window follows at once when the pointer turns
    // back. The far limits win for a window larger than the monitor.
    if (kept.HeldX) {
        s.DownX = x;
        s.DownLeft = kept.Place.Left;
    }
    if (kept.HeldY) {
        s.DownY = y;
        s.DownTop = kept.Place.Top;
    }
    s.WindowLeft = kept.Place.Left;
    s.WindowTop = kept.Place.Top;
}

}  // namespace

LiveMoveResult LiveMouseMove(MagnifierState& s, std::int32_t x, std::int32_t y, const Desktop& desktop) {
    if (s.Moving) {
        MoveStep(s, x, y, desktop);
        return LiveMoveResult::Moved;
    }
    if (s.Sizing) {
        // A resize does not move the window, so DownLeft/DownTop equal WindowLeft/WindowTop here.
        ResizeStep(s, x, y, desktop, {EdgeRule::Past, s.DownLeft, s.DownTop});
        return LiveMoveResult::Resized;
    }
    return LiveMoveResult::None;
}
