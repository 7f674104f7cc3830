#include "magnifier/ResizeStep.h"

namespace {

bool HeldByEdge(EdgeRule rule, std::int32_t end, std::int32_t screenEnd) {
    return rule == EdgeRule::Past ? end > screenEnd : end >= screenEnd;
}

}  // namespace

void ResizeStep(MagnifierState& s, std::int32_t x, std::int32_t y, ScreenSize screen, EdgeTest edge) {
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
    if (HeldByEdge(edge.Rule, edge.Left + width, screen.Width)) {
        width = screen.Width - s.WindowLeft;
        s.DownX = x;
        s.DownWidth = width;
    }
    if (HeldByEdge(edge.Rule, edge.Top + height, screen.Height)) {
        height = screen.Height - s.WindowTop;
        s.DownY = y;
        s.DownHeight = height;
    }
    s.WindowWidth = width;
    s.WindowHeight = height;
}
