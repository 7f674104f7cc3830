#include "magnifier/MagnifierState.h"

void CentreSourceOnWindow(MagnifierState& s) {
    s.SourceWidth = s.WindowWidth / s.ZoomFactor;
    s.SourceHeight = s.WindowHeight / s.ZoomFactor;
    s.SourceLeft = (2 * s.WindowLeft + s.WindowWidth - s.SourceWidth) / 2;
    s.SourceTop = (2 * s.WindowTop + s.WindowHeight - s.SourceHeight) / 2;
}

bool FollowPlace(MagnifierState& s, const Rect& place) {
    if (place.Width != s.WindowWidth || place.Height != s.WindowHeight)
        return false;
    if (place.Left == s.WindowLeft && place.Top == s.WindowTop)
        return false;
    s.WindowLeft = place.Left;
    s.WindowTop = place.Top;
    return true;
}

void CentreWindowOnSource(MagnifierState& s) {
    s.WindowLeft = (2 * s.SourceLeft + s.SourceWidth - s.WindowWidth) / 2;
    s.WindowTop = (2 * s.SourceTop + s.SourceHeight - s.WindowHeight) / 2;
}

void CentreSourceOnPoint(MagnifierState& s, std::int32_t x, std::int32_t y, ScreenSize screen) {
    const std::int32_t w = s.WindowWidth / s.ZoomFactor;
    const std::int32_t h = s.WindowHeight / s.ZoomFactor;
    std::int32_t left = x - w / 2;
    std::int32_t top = y - h / 2;
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    if (left + w - screen.Width > 0)
        left = screen.Width - w;
    if (top + h - screen.Height > 0)
        top = screen.Height - h;
    s.SourceLeft = left;
    s.SourceTop = top;
    s.SourceWidth = w;
    s.SourceHeight = h;
}

void SetCreationDefaults(MagnifierState& s, ScreenSize screen, std::int32_t dpi) {
    const std::int32_t size = ScaleForDpi(kInitialWindowSize, dpi);
    s.ZoomFactor = kInitialZoom;
    s.MinimumSize = MinimumSizeForDpi(dpi);
    s.WindowLeft = screen.Width - size;
    s.WindowTop = 0;
    s.WindowWidth = size;
    s.WindowHeight = size;
    s.Moving = false;
    s.Sizing = false;
    s.Dragged = false;
    s.Busy = false;
    s.StretchMode = kStretchSharp;
    s.ColorEffect = clWhite;
    s.MirrorX = false;
    s.MirrorY = false;
    s.ShowCursor = true;
    s.CaptureInterval = kInitialCaptureInterval;
    CentreSourceOnWindow(s);
}
