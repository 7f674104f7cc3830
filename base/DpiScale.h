// Sizes given for a screen of 96 dots per inch (100 %), scaled to the screen's DPI so that the
// program looks on a high-DPI screen as it does at 100 %: 240 becomes 360 at 144 DPI (150 %) and
// 480 at 192 (200 %). Rounded as Windows' MulDiv rounds: to the nearest, halves away from zero.
#pragma once

#include <cstdint>

inline constexpr int kDesignDpi = 96;  // USER_DEFAULT_SCREEN_DPI

// value * dpi / 96, rounded to the nearest integer; a DPI of 0 or below (not read) counts as 96.
constexpr int ScaleForDpi(int value, int dpi) {
    if (dpi <= 0)
        return value;
    const std::int64_t product = static_cast<std::int64_t>(value) * dpi;
    const std::int64_t half = kDesignDpi / 2;
    return static_cast<int>(product >= 0 ? (product + half) / kDesignDpi : (product - half) / kDesignDpi);
}
