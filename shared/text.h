// Text values of the programs: byte strings in code page 437, and the few
// operations that the programs build their texts with.
#pragma once

#include <cstdint>
#include <optional>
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

// A whole number in digits, with a minus before them below zero: at most nine
// digits, within [low, high]; none for anything else.
std::optional<long> WholeNumberOf(std::string_view text, long low, long high);
// A whole number of hundredths or tenths with a decimal comma: "84,05" for
// 8405 with two decimals, "-1,2" for -12 with one.
Text DecimalText(long value, int decimals);

// Byte by byte, unsigned; a prefix is smaller than the longer text.
int CompareText(std::string_view a, std::string_view b);
inline bool TextLess(std::string_view a, std::string_view b) {
  return CompareText(a, b) < 0;
}

}  // namespace vartola
