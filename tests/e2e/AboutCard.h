// The About card as a user sees it, checked on a picture of its client area.
#pragma once

#include <string>

#include "Screenshot.h"

namespace e2e {

// What is wrong with the About card's picture (empty when nothing is), on a screen of that DPI,
// where every length given for 96 DPI is scaled with it: the application icon at (16, 16) and a
// second, different icon lower in the 64-pixel left margin, black text beside the first and
// purple text beside the second, the wider text ending at the 32-pixel right margin and the
// lower one at the 48-pixel bottom margin: all the text inside the window, with its margins.
std::string AboutFaults(const Screenshot& about, int dpi = 96);

}  // namespace e2e
