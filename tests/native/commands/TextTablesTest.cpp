// The About texts and the web address decode to the program's texts, line by line. That the
// program holds none of them in plain characters is checked on the built program.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "commands/TextTables.h"

namespace {

TEST(TextTables, DecodedTexts) {
    EXPECT_EQ(AboutLabel1Text(), u"Quorvindale\r\nVersion 8\r\nA screen magnifier");
    EXPECT_EQ(AboutLabel2Text(), u"Home page\r\nClick here for\r\nnews, tips and updates");
    EXPECT_EQ(WebAddressText(), u"https://www.tarnivelle.example");
    // Totals with the two CR LF between three lines: 11 + 9 + 18 + 4 and 9 + 14 + 22 + 4.
    EXPECT_EQ(AboutLabel1Text().size(), 42u);
    EXPECT_EQ(AboutLabel2Text().size(), 49u);
    EXPECT_EQ(WebAddressText().size(), 30u);
}

TEST(TextTables, DecodeUsesTheLow16BitsModulo65536) {
    // 'A' (0x41) from 0xFFF0 + 0x51 wrapping round; the high half of an entry is ignored.
    constexpr std::array<std::uint32_t, 2> entries = {0xABCDFFF0u, 0x00000001u};
    const EncodedLine line{entries, 0x0051};
    EXPECT_EQ(DecodeLine(line), u"AR");
    const std::array<EncodedLine, 2> lines = {line, line};
    EXPECT_EQ(DecodeLines(lines), u"AR\r\nAR");
    EXPECT_EQ(DecodeLines(std::span<const EncodedLine>{}), u"");
}

}  // namespace
