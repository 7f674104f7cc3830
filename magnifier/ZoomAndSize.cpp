#include "magnifier/ZoomAndSize.h"

#include <algorithm>

void ApplyZoom(MagnifierState& s, std::int32_t zoom) {
    const std::int32_t sourceLeft = s.SourceLeft;
    const std::int32_t sourceTop = s.SourceTop;
    s.ZoomFactor = zoom;
    CentreSourceOnWindow(s);
    // A lens drag goes on from the re-centred source: its anchors move with the source, so the
    // next move keeps the window under the pointer instead of centring it on the old source.
    if (s.ViewMode == vmFreezed && s.Moving) {
        s.DownSourceLeft += s.SourceLeft - sourceLeft;
        s.DownSourceTop += s.SourceTop - sourceTop;
    }
}

std::optional<std::int32_t> WheelZoomTarget(const MagnifierState& s, WheelDirection d) {
    if (d == WheelDirection::Down)
        return s.ZoomFactor < kMaxZoom ? std::optional<std::int32_t>(s.ZoomFactor + 1) : std::nullopt;
    return s.ZoomFactor > kMinZoom ? std::optional<std::int32_t>(s.ZoomFactor - 1) : std::nullopt;
}

void FixWindowSize(MagnifierState& s, ScreenSize screen) {
    std::int32_t width = (s.WindowWidth / s.ZoomFactor) * s.ZoomFactor;
    std::int32_t height = (s.WindowHeight / s.ZoomFactor) * s.ZoomFactor;
    if (width < MinimumWindowSize)
        width = MinimumWindowSize;
    if (height < MinimumWindowSize)
        height = MinimumWindowSize;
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
