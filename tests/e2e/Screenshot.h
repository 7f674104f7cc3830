// A picture of part of the screen as the X server shows it (XGetImage of the root window, which
// includes every mapped window: there is no compositor on the test display).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Geometry.h"
#include "XDisplay.h"

namespace e2e {

class Screenshot {
  public:
    // Throws std::out_of_range when area is not inside the screen, std::runtime_error when the
    // server refuses the image.
    static Screenshot Capture(const XDisplay& display, const Rect& area);
    static Screenshot CaptureScreen(const XDisplay& display);

    Screenshot(const Rect& area, std::vector<std::uint32_t> pixels);

    // The screen rectangle the picture shows.
    const Rect& Area() const { return area_; }
    int Width() const { return area_.Width; }
    int Height() const { return area_.Height; }
    // Pixel at (x, y) relative to Area(), as 0x00RRGGBB.
    std::uint32_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * area_.Width + x]; }
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

    // For failure diagnosis; return false when the file cannot be written.
    bool SavePng(const std::string& path) const;
    bool SavePpm(const std::string& path) const;

  private:
    Rect area_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace e2e
