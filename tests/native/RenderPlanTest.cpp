// The render's arithmetic: mirrored stretch extents, the path and menu item per colour effect.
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
    EXPECT_EQ(MirroredSource(source, true, false), (StretchSource{92, 20, -83, 60}));
    EXPECT_EQ(MirroredSource(source, false, true), (StretchSource{10, 79, 83, -60}));
    EXPECT_EQ(MirroredSource(source, true, true), (StretchSource{92, 79, -83, -60}));
}

TEST(ColorEffects, PathAndItemPerValue) {
    struct Case {
        std::uint32_t effect;
        EffectPath path;
        int item;
    };
    const Case cases[] = {
        {clWhite, EffectPath::Direct, 0}, {clBlack, EffectPath::Invert, 1}, {clRed, EffectPath::Mask, 2},
        {clLime, EffectPath::Mask, 3},    {clBlue, EffectPath::Mask, 4},    {clAqua, EffectPath::Mask, 5},
        {clFuchsia, EffectPath::Mask, 6}, {clYellow, EffectPath::Mask, 7},  {0x808080, EffectPath::Mask, -1},
        {clPurple, EffectPath::Mask, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EffectPathFor(c.effect), c.path) << std::hex << c.effect;
        EXPECT_EQ(ColorEffectItemIndex(c.effect), c.item) << std::hex << c.effect;
    }
}

}  // namespace
