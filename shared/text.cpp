/*
 * Builds and takes apart the byte strings that the programs use as text, and turns numbers into
 * text and back. Each function works on its arguments alone and keeps no state. Out-of-range
 * arguments to Chr and Mid end in Fail, while WholeNumberOf reports bad text as an empty optional.
 */
#include "shared/text.h"

#include <cmath>
#include <cstdio>

#include "shared/failure.h"

namespace vartola {

Text Chr(double code) {
  const int n = Whole(code);
  if (n < 0 || n > 255) Fail(Error::IllegalFunctionCall);
  return Text(1, static_cast<char>(n));
}

// Positions count from 1: Mid("VARTOLA", 4, 2) gives "TO". A start past the end gives an empty
// text, and a count that runs over is cut at the end.
Text Mid(const Text& text, double start, double length) {
  const int from = Whole(start);
  const int count = Whole(length);
  if (from < 1 || count < 0) Fail(Error::IllegalFunctionCall);
  if (static_cast<std::size_t>(from) > text.size()) return {};
  return text.substr(from - 1, count);
}

Text Upper(const Text& text) {
  Text out = text;
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

Text NumberText(double value) {
  // The programs only print whole numbers; others get a plain short form.
  char digits[32];
  if (value == std::floor(value) && std::fabs(value) < 1e7) {
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(value));
  } else {
    std::snprintf(digits, sizeof digits, "%.7G", std::fabs(value));
  }
  // The sign always takes one place, so 5 becomes " 5" and -5 becomes "-5".
  return Text(value < 0 ? "-" : " ") + digits;
}

std::optional<long> WholeNumberOf(std::string_view text, long low, long high) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  // A lone minus is empty by now and is refused. Nine digits reach 999999999 at most, so the sum
  // below cannot overflow even a 32-bit long.
  if (text.empty() || text.size() > 9) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < low || value > high) return std::nullopt;
  return value;
}

Text DecimalText(long value, int decimals) {
  Text digits = std::to_string(value < 0 ? -value : value);
  // Zeros are added until one digit is left before the comma: 5 with two decimals becomes "005",
  // then "0,05".
  if (digits.size() <= std::size_t(decimals)) digits.insert(0, decimals + 1 - digits.size(), '0');
  digits.insert(digits.size() - decimals, 1, ',');
  return value < 0 ? "-" + digits : digits;
}

int CompareText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace vartola
