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

void CentreSourceOnPoint(MagnifierState& s, std::int32_t x, std::int32_t y, const Desktop& desktop) {
    const std::int32_t w = s.WindowWidth / s.ZoomFactor;
    const std::int32_t h = s.WindowHeight / s.ZoomFactor;
    // Always on the one monitor, also near an edge it shares with another: two monitors of
    // different scale never meet in one picture, and each of its pixels is enlarged by the zoom.
    const Rect kept = KeepOnMonitor({x - w / 2, y - h / 2, w, h}, desktop.Near({x, y}).Area, EdgeRule::Past).Place;
    s.SourceLeft = kept.Left;
    s.SourceTop = kept.Top;
    s.SourceWidth = w;
    s.SourceHeight = h;
}

void SetCreationDefaults(MagnifierState& s, const Desktop& desktop, std::int32_t dpi) {
    const std::int32_t size = ScaleForDpi(kInitialWindowSize, dpi);
    const Rect& primary = desktop.Primary().Area;
    s.ZoomFactor = kInitialZoom;
    s.MinimumSize = MinimumSizeForDpi(dpi);
    s.WindowLeft = primary.Right() - size;
    s.WindowTop = primary.Top;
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
