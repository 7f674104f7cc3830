// A minimal PNG encoder for failure pictures: 8-bit RGB, deflate "stored" blocks (no
// compression), so it needs no library. The files are for people to look at, not for speed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// pixels: width * height values 0x00RRGGBB, row by row from the top. Returns false when the file
// cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels);

}  // namespace e2e
