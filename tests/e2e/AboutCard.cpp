#include "AboutCard.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace e2e {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kPurple = 0x800080;  // the link text, clPurple as RGB

}  // namespace

std::string AboutFaults(const Screenshot& about, int dpi) {
    // A length for 96 DPI on this screen, to the nearest pixel.
    const auto s = [dpi](int pixels) { return (pixels * dpi + 48) / 96; };
    const int icon = s(32);  // the system's icon size for the scale
    std::ostringstream faults;
    const int w = about.Width(), h = about.Height();
    const std::uint32_t background = about.At(w - 2, h - 2);
    const auto inkIn = [&](int left, int top, int width, int height) {
        int ink = 0;
        for (int y = std::max(top, 0); y < std::min(top + height, h); ++y)
            for (int x = std::max(left, 0); x < std::min(left + width, w); ++x)
                ink += about.At(x, y) != background ? 1 : 0;
        return ink;
    };
    const int enoughInk = s(8) * s(8);
    if (inkIn(s(16), s(16), icon, icon) < enoughInk)
        faults << "no icon at (" << s(16) << ", " << s(16) << "); ";
    int secondTop = -1;
    for (int y = s(48); y < h && secondTop < 0; ++y)
        if (inkIn(s(16), y, icon, 1) > 0)
            secondTop = y;
    if (secondTop < 0 || inkIn(s(16), secondTop, icon, icon) < enoughInk) {
        faults << "no second icon below the first; ";
        return faults.str();
    }
    int firstTop = s(16);
    while (firstTop < s(48) && inkIn(s(16), firstTop, icon, 1) == 0)
        ++firstTop;
    bool same = true;
    for (int y = 0; y < icon && same; ++y)
        for (int x = s(16); x < s(16) + icon && same; ++x)
            same = about.At(x, firstTop + y) == about.At(x, secondTop + y);
    if (same)
        faults << "the two icons are the same picture; ";
    if (inkIn(0, 0, s(16), h) + inkIn(s(16) + icon, 0, s(64) - s(16) - icon, h) > 0)
        faults << "ink in the left margin outside the icons; ";

    int blackTop = h, blackBottom = -1, purpleTop = h, purpleBottom = -1, right = -1, blacks = 0, purples = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = s(64); x < w; ++x) {
            const std::uint32_t p = about.At(x, y);
            if (p == kBlack) {
                ++blacks;
                blackTop = std::min(blackTop, y);
                blackBottom = std::max(blackBottom, y);
            } else if (p == kPurple) {
                ++purples;
                purpleTop = std::min(purpleTop, y);
                purpleBottom = std::max(purpleBottom, y);
            }
            if (p != background)
                right = std::max(right, x);
        }
    }
    if (blacks < 50 || purples < 50) {
        faults << blacks << " black and " << purples << " purple text pixels; ";
        return faults.str();
    }
    if (blackTop < firstTop || blackTop > firstTop + s(8))
        faults << "black text starts at row " << blackTop << ", the first icon at " << firstTop << "; ";
    if (purpleTop < secondTop || purpleTop > secondTop + s(8))
        faults << "purple text starts at row " << purpleTop << ", the second icon at " << secondTop << "; ";
    if (blackBottom >= purpleTop)
        faults << "the black text reaches row " << blackBottom << ", into the purple text; ";
    if (right >= w - s(32) || right < w - s(32) - s(6))
        faults << "text ends at column " << right << " of " << w << ", not at the " << s(32) << "-pixel right margin; ";
    if (purpleBottom >= h - s(48) || purpleBottom < h - s(48) - s(8))
        faults << "text ends at row " << purpleBottom << " of " << h << ", not at the " << s(48)
               << "-pixel bottom margin; ";
    return faults.str();
}

}  // namespace e2e
