// The render's arithmetic: mirrored stretch extents and the path per colour effect.
#include <gtest/gtest.h>

#include "magnifier/RenderPlan.h"

// Found by argument-dependent lookup, so beside StretchSource in the global namespace.
void PrintTo(const StretchSource& s, std::ostream* os) {
    *os << "{" << s.X << ", " << s.Y << ", " << s.Width << ", " << s.Height << "}";
}

namespace {

TEST(MirroredSource, FarEdgeAndNegativeExtentPerMirroredAxis) {
    const Rect source{10, 20, 83, 60};
    EXPECT_EQ(MirroredSource(source, false, false), (StretchSource{10, 20, 83, 60}));
    // A mirrored axis starts at its last pixel and runs backwards: 10 + 83 - 1 = 92 with width
    // -83, and below 20 + 60 - 1 = 79 with height -60. The axis that is not mirrored keeps its
    // start and its sign.
    EXPECT_EQ(MirroredSource(source, true, false), (StretchSource{92, 20, -83, 60}));
    EXPECT_EQ(MirroredSource(source, false, true), (StretchSource{10, 79, 83, -60}));
    EXPECT_EQ(MirroredSource(source, true, true), (StretchSource{92, 79, -83, -60}));
}

TEST(ColorEffects, PathPerValue) {
    struct Case {
        std::uint32_t effect;
        EffectPath path;
    };
    // Of these values white alone takes the direct path and black alone the inverting one. The
    // others, the grey 0x808080 included, share the mask path.
    const Case cases[] = {
        {clWhite, EffectPath::Direct}, {clBlack, EffectPath::Invert}, {clRed, EffectPath::Mask},
        {clLime, EffectPath::Mask},    {clBlue, EffectPath::Mask},    {clAqua, EffectPath::Mask},
        {clFuchsia, EffectPath::Mask}, {clYellow, EffectPath::Mask},  {0x808080, EffectPath::Mask},
        {clPurple, EffectPath::Mask},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EffectPathFor(c.effect), c.path) << std::hex << c.effect;
}

}  // namespace
