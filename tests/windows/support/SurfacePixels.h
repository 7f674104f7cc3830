// Reading and writing the pixels of a surface in tests, as 0x00RRGGBB (the alpha byte dropped).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "classlib/Bitmap.h"

inline std::uint32_t PixelAt(TBitmap& surface, int x, int y) {
    return surface.Bits()[static_cast<std::size_t>(y) * surface.Width() + x] & 0x00FFFFFF;
}

// Every pixel of the surface set to pixel(x, y).
inline void FillSurface(TBitmap& surface, const std::function<std::uint32_t(int x, int y)>& pixel) {
    std::uint32_t* bits = surface.Bits();
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            bits[static_cast<std::size_t>(y) * surface.Width() + x] = pixel(x, y) & 0x00FFFFFF;
}
