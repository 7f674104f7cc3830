// The named colours, laid out 0x00BBGGRR (red in the low byte), shared by the class layer and the
// magnifier's core.
#pragma once

#include <cstdint>

constexpr std::uint32_t clBlack = 0x000000;
constexpr std::uint32_t clWhite = 0xFFFFFF;
constexpr std::uint32_t clRed = 0x0000FF;
constexpr std::uint32_t clLime = 0x00FF00;
constexpr std::uint32_t clBlue = 0xFF0000;
constexpr std::uint32_t clYellow = 0x00FFFF;
constexpr std::uint32_t clAqua = 0xFFFF00;
constexpr std::uint32_t clFuchsia = 0xFF00FF;
constexpr std::uint32_t clPurple = 0x800080;
constexpr std::uint32_t clSilver = 0xC0C0C0;
