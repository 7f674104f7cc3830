// The About texts and the web address decode to the program's texts with the required line
// lengths, and no table holds its text in plain characters.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "commands/TextTables.h"

namespace {

std::string Narrow(const std::u16string& text) {
    std::string out;
    for (const char16_t ch : text)
        out.push_back(ch < 0x80 ? static_cast<char>(ch) : '?');
    return out;
}

TEST(TextTables, DecodedTexts) {
    EXPECT_EQ(AboutLabel1Text(), u"Quorvindale\r\nVersion 8\r\nA screen magnifier");
    EXPECT_EQ(AboutLabel2Text(), u"Home page\r\nClick here for\r\nnews, tips and updates");
    EXPECT_EQ(WebAddressText(), u"https://www.tarnivelle.example");
    // Totals with the two CR LF between three lines: 11 + 9 + 18 + 4 and 9 + 14 + 22 + 4.
    EXPECT_EQ(AboutLabel1Text().size(), 42u);
    EXPECT_EQ(AboutLabel2Text().size(), 49u);
    EXPECT_EQ(WebAddressText().size(), 30u);
}

TEST(TextTables, LineLengthsAndNoPlainEntries) {
    struct Text {
        const char* name;
        std::span<const EncodedLine> lines;
        std::vector<std::size_t> lengths;
    };
    const Text texts[] = {
        {"label 1", AboutLabel1Lines(), {11, 9, 18}},
        {"label 2", AboutLabel2Lines(), {9, 14, 22}},
        {"web address", WebAddressLines(), {30}},
    };
    std::vector<std::uint16_t> offsets;
    for (const auto& text : texts) {
        ASSERT_EQ(text.lines.size(), text.lengths.size()) << text.name;
        for (std::size_t i = 0; i < text.lines.size(); ++i) {
            const auto& line = text.lines[i];
            const std::u16string decoded = DecodeLine(line);
            EXPECT_EQ(line.Entries.size(), text.lengths[i]) << text.name << " line " << i;
            EXPECT_EQ(decoded.size(), text.lengths[i]) << text.name << " line " << i;
            for (std::size_t k = 0; k < decoded.size(); ++k) {
                EXPECT_NE(line.Entries[k] & 0xFFFFu, static_cast<std::uint32_t>(decoded[k]))
                    << text.name << " line " << i << " holds '" << Narrow(decoded.substr(k, 1)) << "' in plain";
            }
            offsets.push_back(line.Offset);
        }
    }
    // Every line has an offset of its own.
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        for (std::size_t k = i + 1; k < offsets.size(); ++k)
            EXPECT_NE(offsets[i], offsets[k]) << "lines " << i << " and " << k;
    }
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
