// The About texts and the web address, kept out of the executable's plain strings: each line is a
// table of 32-bit entries with an offset of its own, character i = (low 16 bits of entry i +
// offset) mod 2^16. The tables are generated into TextTables.cpp by tools/make_text_tables.py from
// resources/texts/*.txt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

struct EncodedLine {
    std::span<const std::uint32_t> Entries;
    std::uint16_t Offset;
};

inline std::u16string DecodeLine(const EncodedLine& line) {
    std::u16string text;
    text.reserve(line.Entries.size());
    for (const std::uint32_t entry : line.Entries)
        text.push_back(static_cast<char16_t>(static_cast<std::uint16_t>((entry & 0xFFFFu) + line.Offset)));
    return text;
}

// Lines joined with CR LF, none after the last.
inline std::u16string DecodeLines(std::span<const EncodedLine> lines) {
    std::u16string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += u"\r\n";
        text += DecodeLine(lines[i]);
    }
    return text;
}

std::u16string AboutLabel1Text();  // 3 lines of 11, 9 and 18 characters
std::u16string AboutLabel2Text();  // 3 lines of 9, 14 and 22 characters
std::u16string WebAddressText();   // 1 line of 30 characters
