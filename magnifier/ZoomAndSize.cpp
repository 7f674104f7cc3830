#include "magnifier/ZoomAndSize.h"

#include <algorithm>

void ApplyZoom(MagnifierState& s, std::int32_t zoom) {
    s.ZoomFactor = zoom;
    CentreSourceOnWindow(s);
}

std::optional<std::int32_t> WheelZoomTarget(const MagnifierState& s, WheelDirection d) {
    if (d == WheelDirection::Down)
        return s.ZoomFactor < kMaxZoom ? std::optional<std::int32_t>(s.ZoomFactor + 1) : std::nullopt;
    return s.ZoomFactor > kMinZoom ? std::optional<std::int32_t>(s.ZoomFactor - 1) : std::nullopt;
}

void FixWindowSize(MagnifierState& s, const Desktop& desktop) {
    std::int32_t width = (s.WindowWidth / s.ZoomFactor) * s.ZoomFactor;
    std::int32_t height = (s.WindowHeight / s.ZoomFactor) * s.ZoomFactor;
    if (width < s.MinimumSize)
        width = s.MinimumSize;
    if (height < s.MinimumSize)
        height = s.MinimumSize;
    const Rect wanted{s.WindowLeft, s.WindowTop, width, height};
    if (!StandsOnDesktop(wanted, desktop, EdgeRule::Past)) {
        const Rect& monitor = desktop.Near(CentreOf(wanted)).Area;
        if (HeldByFarEdge(EdgeRule::Past, s.WindowLeft + width, monitor.Right()))
            width = monitor.Right() - s.WindowLeft;
        if (HeldByFarEdge(EdgeRule::Past, s.WindowTop + height, monitor.Bottom()))
            height = monitor.Bottom() - s.WindowTop;
    }
    s.WindowHeight = height;
    s.WindowWidth = width;
    CentreSourceOnWindow(s);
}

void KeepWindowOnScreen(MagnifierState& s, const Desktop& desktop) {
    if (!StandsOnDesktop(s.Window(), desktop, EdgeRule::Past)) {
        // Wholly on one monitor: a window larger than it is cut to its size first.
        const Rect& monitor = desktop.Near(CentreOf(s.Window())).Area;
        s.WindowWidth = std::min(s.WindowWidth, monitor.Width);
        s.WindowHeight = std::min(s.WindowHeight, monitor.Height);
        const Rect kept = KeepOnMonitor(s.Window(), monitor, EdgeRule::Past).Place;
        s.WindowLeft = kept.Left;
        s.WindowTop = kept.Top;
    }
    s.DownLeft = s.WindowLeft;
    s.DownTop = s.WindowTop;
}

void ApplyDpi(MagnifierState& s, std::int32_t dpi, Rect suggested, const Desktop& desktop) {
    const Rect before = s.Window();
    s.MinimumSize = MinimumSizeForDpi(dpi);
    s.WindowLeft = suggested.Left;
    s.WindowTop = suggested.Top;
    s.WindowWidth = std::max(suggested.Width, s.MinimumSize);
    s.WindowHeight = std::max(suggested.Height, s.MinimumSize);
    // Keeps DownLeft/DownTop at the window's new place as well, which a resize relies on.
    KeepWindowOnScreen(s, desktop);
    CentreSourceOnWindow(s);
    if (s.Sizing) {
        s.DownWidth += s.WindowWidth - before.Width;
        s.DownHeight += s.WindowHeight - before.Height;
    }
}
