#include "Screenshot.h"

#include <X11/Xutil.h>

#include <bit>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "PngWriter.h"

namespace e2e {
namespace {

struct ImageDeleter {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

// Scales the channel selected by mask to 8 bits.
std::uint32_t Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long value = (pixel & mask) >> shift;
    return bits >= 8 ? static_cast<std::uint32_t>(value >> (bits - 8))
                     : static_cast<std::uint32_t>(value * 255 / ((1ul << bits) - 1));
}

}  // namespace

Screenshot Screenshot::Capture(const XDisplay& display, const Rect& area) {
    if (area.Width <= 0 || area.Height <= 0 || !display.ScreenRect().Contains(area))
        throw std::out_of_range("screenshot area is not on the screen");
    std::unique_ptr<XImage, ImageDeleter> image(XGetImage(display.Get(), display.Root(), area.Left, area.Top,
                                                          static_cast<unsigned>(area.Width),
                                                          static_cast<unsigned>(area.Height), AllPlanes, ZPixmap));
    if (!image)
        throw std::runtime_error("XGetImage of the root window failed");
    const Visual* visual = DefaultVisual(display.Get(), DefaultScreen(display.Get()));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.Width) * area.Height);
    for (int y = 0; y < area.Height; ++y) {
        for (int x = 0; x < area.Width; ++x) {
            const unsigned long p = XGetPixel(image.get(), x, y);
            pixels[static_cast<std::size_t>(y) * area.Width + x] = (Channel(p, visual->red_mask) << 16) |
                                                                   (Channel(p, visual->green_mask) << 8) |
                                                                   Channel(p, visual->blue_mask);
        }
    }
    return Screenshot(area, std::move(pixels));
}

Screenshot Screenshot::CaptureScreen(const XDisplay& display) {
    return Capture(display, display.ScreenRect());
}

Screenshot::Screenshot(const Rect& area, std::vector<std::uint32_t> pixels) : area_(area), pixels_(std::move(pixels)) {
    if (pixels_.size() != static_cast<std::size_t>(area.Width) * area.Height)
        throw std::invalid_argument("pixel count does not match the area");
}

bool Screenshot::SavePng(const std::string& path) const {
    return WritePng(path, area_.Width, area_.Height, pixels_);
}

bool Screenshot::SavePpm(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << area_.Width << ' ' << area_.Height << "\n255\n";
    for (std::uint32_t p : pixels_) {
        const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
        out.write(rgb, 3);
    }
    return static_cast<bool>(out);
}

}  // namespace e2e
