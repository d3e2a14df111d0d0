/*
 * Splits a file's bytes into lines and checks single lines strictly, giving no value instead of
 * throwing when the form is wrong. The lines are views into the bytes passed in, which must stay
 * alive while they are used.
 */
#include "shared/file_lines.h"

namespace vartola {

std::vector<std::string_view> SplitLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1A'));
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Empty lines are kept, but a final line end adds none: "a\n\nb\n" gives a, an empty line and
    // b.
    lines.push_back(line);
  }
  return lines;
}

std::optional<long> WholeNumber(std::string_view line, long low, long high) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  line = line.substr(first, line.find_last_not_of(' ') - first + 1);
  const bool negative = line.front() == '-';
  if (negative) line.remove_prefix(1);
  // At most nine digits, leading zeros included, so the sum below cannot overflow even a 32-bit
  // long.
  if (line.empty() || line.size() > 9) return std::nullopt;
  long value = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<Text> Quoted(std::string_view line, std::size_t max_length) {
  // The length test keeps a lone quote from serving as both ends.
  if (line.size() < 2 || line.front() != '"' || line.back() != '"') return std::nullopt;
  const std::string_view inside = line.substr(1, line.size() - 2);
  if (inside.size() > max_length) return std::nullopt;
  return Text(inside);
}

}  // namespace vartola
