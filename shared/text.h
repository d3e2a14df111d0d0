// Text values of the programs: byte strings in code page 437, and the few
// operations that the programs build their texts with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vartola {

using Text = std::string;

Text Chr(double code);
Text Mid(const Text& text, double start, double length);
inline int Length(const Text& text) {
  return static_cast<int>(text.size());
}
Text Upper(const Text& text);
Text NumberText(double value);

// Byte by byte, unsigned; a prefix is smaller than the longer text.
int CompareText(std::string_view a, std::string_view b);
inline bool TextLess(std::string_view a, std::string_view b) {
  return CompareText(a, b) < 0;
}

}  // namespace vartola
