#include "XClipboard.h"

#include <bit>
#include <cstdint>
#include <cstdlib>

namespace e2e {

std::optional<Screenshot> DecodeBmp(const std::vector<unsigned char>& b, const Rect& placeAt, std::string& why) {
    const auto u16 = [&](std::size_t o) { return static_cast<std::uint32_t>(b[o] | b[o + 1] << 8); };
    const auto u32 = [&](std::size_t o) { return u16(o) | u16(o + 2) << 16; };
    if (b.size() < 66 || b[0] != 'B' || b[1] != 'M') {
        why = "no BMP file header";
        return std::nullopt;
    }
    const std::uint32_t bitsOffset = u32(10);
    const auto width = static_cast<std::int32_t>(u32(18));
    const auto height = static_cast<std::int32_t>(u32(22));
    const std::uint32_t bitCount = u16(28);
    const std::uint32_t compression = u32(30);
    std::uint32_t masks[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    if (compression == 3) {  // BI_BITFIELDS: the red, green and blue masks follow the header
        masks[0] = u32(54);
        masks[1] = u32(58);
        masks[2] = u32(62);
    } else if (compression != 0) {
        why = "compression " + std::to_string(compression);
        return std::nullopt;
    }
    if ((bitCount != 32 && bitCount != 24) || width <= 0 || height == 0) {
        why = std::to_string(width) + " x " + std::to_string(height) + " x " + std::to_string(bitCount) + " bits";
        return std::nullopt;
    }
    const int rows = std::abs(height);
    const std::size_t stride = (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
    if (bitsOffset + stride * rows > b.size()) {
        why = "the pixels are cut short";
        return std::nullopt;
    }
    if (width != placeAt.Width || rows != placeAt.Height) {
        why = "size " + std::to_string(width) + " x " + std::to_string(rows);
        return std::nullopt;
    }
    const auto channel = [](std::uint32_t v, std::uint32_t mask) {
        return mask == 0 ? 0u : ((v & mask) >> std::countr_zero(mask)) * 255 / (mask >> std::countr_zero(mask));
    };
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * rows);
    for (int y = 0; y < rows; ++y) {
        const std::size_t row = bitsOffset + stride * static_cast<std::size_t>(height > 0 ? rows - 1 - y : y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t rgb = 0;
            if (bitCount == 32) {
                const std::uint32_t v = u32(row + 4 * static_cast<std::size_t>(x));
                rgb = channel(v, masks[0]) << 16 | channel(v, masks[1]) << 8 | channel(v, masks[2]);
            } else {
                const std::size_t o = row + 3 * static_cast<std::size_t>(x);
                rgb = static_cast<std::uint32_t>(b[o + 2]) << 16 | static_cast<std::uint32_t>(b[o + 1]) << 8 | b[o];
            }
            pixels[static_cast<std::size_t>(y) * width + x] = rgb;
        }
    }
    return Screenshot(placeAt, std::move(pixels));
}

}  // namespace e2e
