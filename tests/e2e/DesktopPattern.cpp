#include "DesktopPattern.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstdlib>
#include <stdexcept>

namespace e2e {
namespace {

// Converts 0x00RRGGBB to a pixel value of the screen's TrueColor visual.
unsigned long ToPixel(std::uint32_t rgb, const Visual* visual) {
    const auto scale = [](std::uint32_t value8, unsigned long mask) {
        if (mask == 0)
            return 0ul;
        const int shift = std::countr_zero(mask);
        const int bits = std::popcount(mask);
        const unsigned long v = bits >= 8 ? static_cast<unsigned long>(value8) << (bits - 8) : value8 >> (8 - bits);
        return (v << shift) & mask;
    };
    return scale((rgb >> 16) & 0xFF, visual->red_mask) | scale((rgb >> 8) & 0xFF, visual->green_mask) |
           scale(rgb & 0xFF, visual->blue_mask);
}

}  // namespace

void PaintDesktopPattern(const XDisplay& display) {
    PaintRootPicture(display, DesktopPatternColour);
}

void PaintRootPicture(const XDisplay& display, const std::function<std::uint32_t(int, int)>& colourOf) {
    ::Display* dpy = display.Get();
    const int screen = DefaultScreen(dpy);
    Visual* visual = DefaultVisual(dpy, screen);
    if (visual->c_class != TrueColor)
        throw std::runtime_error("the root picture needs a TrueColor screen");
    const Rect area = display.ScreenRect();
    const auto depth = static_cast<unsigned>(DefaultDepth(dpy, screen));

    // XDestroyImage frees the pixel buffer, so it must come from malloc.
    auto* data = static_cast<char*>(std::malloc(static_cast<std::size_t>(area.Width) * area.Height * 4));
    XImage* image = XCreateImage(dpy, visual, depth, ZPixmap, 0, data, static_cast<unsigned>(area.Width),
                                 static_cast<unsigned>(area.Height), 32, 0);
    if (image == nullptr) {
        std::free(data);
        throw std::runtime_error("XCreateImage failed");
    }
    for (int y = 0; y < area.Height; ++y)
        for (int x = 0; x < area.Width; ++x)
            XPutPixel(image, x, y, ToPixel(colourOf(x, y), visual));

    const Pixmap pixmap = XCreatePixmap(dpy, display.Root(), static_cast<unsigned>(area.Width),
                                        static_cast<unsigned>(area.Height), depth);
    GC gc = XCreateGC(dpy, pixmap, 0, nullptr);
    XPutImage(dpy, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(area.Width),
              static_cast<unsigned>(area.Height));
    XFreeGC(dpy, gc);
    XDestroyImage(image);
    // The root keeps its own reference to a background pixmap, so ours can go at once.
    XSetWindowBackgroundPixmap(dpy, display.Root(), pixmap);
    XFreePixmap(dpy, pixmap);
    XClearWindow(dpy, display.Root());
    display.Sync();
}

}  // namespace e2e
