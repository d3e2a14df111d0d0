// The text mode's character shapes: code page 437 in 8x16 cells, one byte a
// row from top to bottom, the most significant bit the leftmost column.
// Generated at build time from the fonts-pc VGA font (see CMakeLists.txt).
#pragma once

#include <array>
#include <cstdint>

namespace vartola {

extern const std::array<std::array<std::uint8_t, 16>, 256> kVgaFont8x16;

}  // namespace vartola
