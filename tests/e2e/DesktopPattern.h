// A known picture on the desktop, so that a test can say which screen pixel the program shows.
//
// Every pixel of a screen up to 4096 x 2048 has its own colour: red is x mod 256, green is
// y mod 256 and blue encodes the 256-pixel tile (bit 7 always set). So no pattern pixel is black
// or white, and both stand out as the program's own drawing (window box, border).
//
// NOTE: the pattern is the root window's background pixmap. The X server repaints it wherever a
// window goes away, and Wine's screen capture (GetDC(0) + BitBlt) reads it like any other screen
// content (checked under Wine 8 on Xvfb).
#pragma once

#include <cstdint>
#include <functional>

#include "XDisplay.h"

namespace e2e {

// Colour 0x00RRGGBB of screen pixel (x, y).
constexpr std::uint32_t DesktopPatternColour(int x, int y) {
    const auto red = static_cast<std::uint32_t>(x & 0xFF);
    const auto green = static_cast<std::uint32_t>(y & 0xFF);
    const auto blue =
        0x80u | (static_cast<std::uint32_t>((x >> 8) & 0x0F) << 3) | static_cast<std::uint32_t>((y >> 8) & 0x07);
    return (red << 16) | (green << 8) | blue;
}

// Makes the pattern the root window's background and repaints the root with it.
void PaintDesktopPattern(const XDisplay& display);

// Makes colourOf (0x00RRGGBB of screen pixel (x, y)) the root window's background. Only the
// root's visible parts are repainted at once; what a window covers shows the new picture when the
// window goes away.
void PaintRootPicture(const XDisplay& display, const std::function<std::uint32_t(int, int)>& colourOf);

}  // namespace e2e
