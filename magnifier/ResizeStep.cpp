#include "magnifier/ResizeStep.h"

void ResizeStep(MagnifierState& s, std::int32_t x, std::int32_t y, const Desktop& desktop, EdgeTest edge) {
    std::int32_t width = s.DownWidth + x - s.DownX;
    std::int32_t height = s.DownHeight + y - s.DownY;
    if (width < s.MinimumSize) {
        width = s.MinimumSize;
        s.DownX = x;
        s.DownWidth = s.MinimumSize;
    }
    if (height < s.MinimumSize) {
        height = s.MinimumSize;
        s.DownY = y;
        s.DownHeight = s.MinimumSize;
    }
    if (StandsOnDesktop({edge.Left, edge.Top, width, height}, desktop, edge.Rule)) {
        s.WindowWidth = width;
        s.WindowHeight = height;
        return;
    }
    // The monitor the window is on as the step begins: it does not change with the new size.
    const Rect& monitor = desktop.Near(CentreOf(s.Window())).Area;
    if (HeldByFarEdge(edge.Rule, edge.Left + width, monitor.Right())) {
        width = monitor.Right() - s.WindowLeft;
        s.DownX = x;
        s.DownWidth = width;
    }
    if (HeldByFarEdge(edge.Rule, edge.Top + height, monitor.Bottom())) {
        height = monitor.Bottom() - s.WindowTop;
        s.DownY = y;
        s.DownHeight = height;
    }
    s.WindowWidth = width;
    s.WindowHeight = height;
}
