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

void FixWindowSize(MagnifierState& s, ScreenSize screen) {
    std::int32_t width = (s.WindowWidth / s.ZoomFactor) * s.ZoomFactor;
    std::int32_t height = (s.WindowHeight / s.ZoomFactor) * s.ZoomFactor;
    if (width < s.MinimumSize)
        width = s.MinimumSize;
    if (height < s.MinimumSize)
        height = s.MinimumSize;
    if (s.WindowLeft + width > screen.Width)
        width = screen.Width - s.WindowLeft;
    if (s.WindowTop + height > screen.Height)
        height = screen.Height - s.WindowTop;
    s.WindowHeight = height;
    s.WindowWidth = width;
    CentreSourceOnWindow(s);
}

void KeepWindowOnScreen(MagnifierState& s, ScreenSize screen) {
    // The surfaces are made at the new screen's size, and the layered window cannot be given a
    // picture larger than they are (it would show none): a larger window is cut to the screen.
    s.WindowWidth = std::min(s.WindowWidth, screen.Width);
    s.WindowHeight = std::min(s.WindowHeight, screen.Height);
    if (s.WindowLeft < 0)
        s.WindowLeft = 0;
    if (s.WindowTop < 0)
        s.WindowTop = 0;
    if (s.WindowLeft + s.WindowWidth > screen.Width)
        s.WindowLeft = screen.Width - s.WindowWidth;
    if (s.WindowTop + s.WindowHeight > screen.Height)
        s.WindowTop = screen.Height - s.WindowHeight;
    s.DownLeft = s.WindowLeft;
    s.DownTop = s.WindowTop;
}

void ApplyDpi(MagnifierState& s, std::int32_t dpi, Rect suggested, ScreenSize screen) {
    const Rect before = s.Window();
    s.MinimumSize = MinimumSizeForDpi(dpi);
    s.WindowLeft = suggested.Left;
    s.WindowTop = suggested.Top;
    s.WindowWidth = std::max(suggested.Width, s.MinimumSize);
    s.WindowHeight = std::max(suggested.Height, s.MinimumSize);
    // Keeps DownLeft/DownTop at the window's new place as well, which a resize relies on.
    KeepWindowOnScreen(s, screen);
    CentreSourceOnWindow(s);
    if (s.Sizing) {
        s.DownWidth += s.WindowWidth - before.Width;
        s.DownHeight += s.WindowHeight - before.Height;
    }
}
