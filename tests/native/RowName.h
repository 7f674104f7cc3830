// The name GoogleTest gives a row of a parameterised table: the row's own description (its `what`)
// in CamelCase, every character that a test name cannot hold taken as a break between words, so
// that a failing row names itself ("Cases/LiveMoveTable.LimitsAndRebasing/FreeMove").
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

inline std::string CamelCaseName(std::string_view description) {
    std::string name;
    bool wordStart = true;
    for (const char c : description) {
        const auto ch = static_cast<unsigned char>(c);
        if (!std::isalnum(ch)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(ch)) : static_cast<char>(ch);
        wordStart = false;
    }
    return name;
}

// For INSTANTIATE_TEST_SUITE_P: RowName<Case>.
template <class Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
    return CamelCaseName(info.param.what);
}
