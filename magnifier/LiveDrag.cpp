#include "magnifier/LiveDrag.h"

#include "magnifier/DragFlags.h"
#include "magnifier/ResizeStep.h"
#include "magnifier/ZoomAndSize.h"

void SelectLiveView(MagnifierState& s) {
    s.ViewMode = vmOutside;
    s.Busy = false;
}

void LiveDpi(MagnifierState& s, std::int32_t dpi, Rect suggested, ScreenSize screen) {
    const Rect before = s.Window();
    ApplyDpi(s, dpi, suggested, screen);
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

void MoveStep(MagnifierState& s, std::int32_t x, std::int32_t y, ScreenSize screen) {
    std::int32_t left = s.WindowLeft + x - s.DownX;
    std::int32_t top = s.WindowTop + y - s.DownY;
    // Each limit re-bases the grab point, so the window follows at once when the pointer turns
    // back. The screen-edge limits come last and win for a window larger than the screen.
    if (left < 0) {
        left = 0;
        s.DownX = x;
        s.DownLeft = 0;
    }
    if (top < 0) {
        top = 0;
        s.DownY = y;
        s.DownTop = 0;
    }
    if (left + s.WindowWidth > screen.Width) {
        left = screen.Width - s.WindowWidth;
        s.DownX = x;
        s.DownLeft = left;
    }
    if (top + s.WindowHeight > screen.Height) {
        top = screen.Height - s.WindowHeight;
        s.DownY = y;
        s.DownTop = top;
    }
    s.WindowLeft = left;
    s.WindowTop = top;
}

}  // namespace

LiveMoveResult LiveMouseMove(MagnifierState& s, std::int32_t x, std::int32_t y, ScreenSize screen) {
    if (s.Moving) {
        MoveStep(s, x, y, screen);
        return LiveMoveResult::Moved;
    }
    if (s.Sizing) {
        // A resize does not move the window, so DownLeft/DownTop equal WindowLeft/WindowTop here.
        ResizeStep(s, x, y, screen, {EdgeRule::Past, s.DownLeft, s.DownTop});
        return LiveMoveResult::Resized;
    }
    return LiveMoveResult::None;
}
