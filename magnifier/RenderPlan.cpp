#include "magnifier/RenderPlan.h"

StretchSource MirroredSource(Rect source, bool mirrorX, bool mirrorY) {
    const std::int32_t mx = mirrorX ? 1 : 0;
    const std::int32_t my = mirrorY ? 1 : 0;
    return {source.Left + (source.Width - 1) * mx, source.Top + (source.Height - 1) * my, (1 - 2 * mx) * source.Width,
            (1 - 2 * my) * source.Height};
}

EffectPath EffectPathFor(std::uint32_t colorEffect) {
    if (colorEffect == clWhite)
        return EffectPath::Direct;
    if (colorEffect == clBlack)
        return EffectPath::Invert;
    return EffectPath::Mask;
}
