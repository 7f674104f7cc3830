#include "magnifier/LensDrag.h"

#include <algorithm>
#include <cstdlib>

#include "magnifier/DragFlags.h"
#include "magnifier/ResizeStep.h"
#include "magnifier/ZoomAndSize.h"

namespace {

// A change that re-centres the source; a move drag in progress goes on from the new source.
template <class Change>
void RecentreDuringMove(MagnifierState& s, Change change) {
    const std::int32_t sourceLeft = s.SourceLeft;
    const std::int32_t sourceTop = s.SourceTop;
    change();
    if (s.Moving) {
        s.DownSourceLeft += s.SourceLeft - sourceLeft;
        s.DownSourceTop += s.SourceTop - sourceTop;
    }
}

}  // namespace

void SelectLensView(MagnifierState& s) {
    s.ViewMode = vmFreezed;
    CentreLensOnWindow(s);
}

void CentreLensOnWindow(MagnifierState& s) {
    CentreSourceOnWindow(s);
    s.DownSourceLeft = s.SourceLeft;
    s.DownSourceTop = s.SourceTop;
}

void LensZoom(MagnifierState& s, std::int32_t zoom) {
    RecentreDuringMove(s, [&] { ApplyZoom(s, zoom); });
}

void LensDpi(MagnifierState& s, std::int32_t dpi, Rect suggested, const Desktop& desktop) {
    RecentreDuringMove(s, [&] { ApplyDpi(s, dpi, suggested, desktop); });
}

void LensPress(MagnifierState& s, TMouseButton button, std::int32_t x, std::int32_t y) {
    s.DownX = s.WindowLeft + x;
    s.DownY = s.WindowTop + y;
    s.DownWidth = s.WindowWidth;
    s.DownHeight = s.WindowHeight;
    s.DownSourceLeft = s.SourceLeft;
    s.DownSourceTop = s.SourceTop;
    BeginDrag(s, button);
}

namespace {

// The source follows the pointer and the window is centred on it again. The lens view's limits
// are "below the near edge" and "at or beyond the far edge", of the monitor under the pointer
// wherever the monitors do not show the whole rectangle (KeepOnDesktop).
LensStep MoveStep(MagnifierState& s, std::int32_t mx, std::int32_t my, const Desktop& desktop) {
    const Point pointer{mx, my};
    const Rect source =
        KeepOnDesktop({s.DownSourceLeft + mx - s.DownX, s.DownSourceTop + my - s.DownY, s.SourceWidth, s.SourceHeight},
                      desktop, pointer, EdgeRule::AtOrPast)
            .Place;
    s.SourceLeft = source.Left;
    s.SourceTop = source.Top;

    const std::int32_t px = s.WindowLeft;
    const std::int32_t py = s.WindowTop;
    CentreWindowOnSource(s);
    // Held at an edge, the window stops while the source goes on moving inside it; the anchor
    // slides along so the lens comes back at once when the pointer turns.
    const KeptRect window = KeepOnDesktop(s.Window(), desktop, pointer, EdgeRule::AtOrPast);
    const std::int32_t wx = window.Place.Left;
    const std::int32_t wy = window.Place.Top;
    if (window.HeldX) {
        s.DownX = mx;
        s.DownSourceLeft = source.Left;
    }
    if (window.HeldY) {
        s.DownY = my;
        s.DownSourceTop = source.Top;
    }
    s.WindowLeft = wx;
    s.WindowTop = wy;

    const Rect previous{px, py, s.WindowWidth, s.WindowHeight};
    const Rect current{wx, wy, s.WindowWidth, s.WindowHeight};
    const Rect both{std::min(px, wx), std::min(py, wy), s.WindowWidth + std::abs(wx - px),
                    s.WindowHeight + std::abs(wy - py)};
    return {true, both, previous, current};
}

// The top-left corner stays; the window grows or shrinks to the right and downwards, and the
// source is centred on it again.
LensStep LensResizeStep(MagnifierState& s, std::int32_t mx, std::int32_t my, const Desktop& desktop) {
    const std::int32_t pw = s.WindowWidth;
    const std::int32_t ph = s.WindowHeight;
    ResizeStep(s, mx, my, desktop, {EdgeRule::AtOrPast, s.WindowLeft, s.WindowTop});
    const std::int32_t w = s.WindowWidth;
    const std::int32_t h = s.WindowHeight;
    CentreSourceOnWindow(s);

    const Rect previous{s.WindowLeft, s.WindowTop, pw, ph};
    const Rect current{s.WindowLeft, s.WindowTop, w, h};
    const Rect both{s.WindowLeft, s.WindowTop, std::max(pw, w), std::max(ph, h)};
    return {false, both, previous, current};
}

}  // namespace

std::optional<LensStep> LensMouseMove(MagnifierState& s, std::int32_t x, std::int32_t y, const Desktop& desktop) {
    // The pointer's screen position, from the window's position before this event.
    const std::int32_t mx = s.WindowLeft + x;
    const std::int32_t my = s.WindowTop + y;
    if (s.Moving)
        return MoveStep(s, mx, my, desktop);
    if (s.Sizing)
        return LensResizeStep(s, mx, my, desktop);
    return std::nullopt;
}
