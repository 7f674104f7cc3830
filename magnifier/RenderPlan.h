// The arithmetic of a render: the mirrored source extents handed to the stretch and the path a
// colour effect takes.
#pragma once

#include <cstdint>

#include "magnifier/MagnifierState.h"

struct StretchSource {
    std::int32_t X;
    std::int32_t Y;
    std::int32_t Width;
    std::int32_t Height;
    friend bool operator==(const StretchSource&, const StretchSource&) = default;
};

// A mirrored axis starts at the far edge with a negative extent, so the same rectangle is shown
// reversed: x = left + (w - 1) * mirrorX, width = (1 - 2 * mirrorX) * w; y likewise.
StretchSource MirroredSource(Rect source, bool mirrorX, bool mirrorY);

enum class EffectPath {
    Direct,  // clWhite: stretched straight into the output
    Invert,  // clBlack: stretched, then copied inverted
    Mask,    // anything else: stretched, then copied ANDed with the colour
};
EffectPath EffectPathFor(std::uint32_t colorEffect);
