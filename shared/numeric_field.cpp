/*
 * Takes one field at a time off an open file and, as a separate step, turns its text into a
 * number. ReadField pulls bytes through Next, which remembers the end mark in the FieldSource, so
 * the same source has to be passed from one read to the next. LeadingNumber works on the text
 * alone.
 */
#include "shared/numeric_field.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "shared/failure.h"

namespace vartola {

namespace {

int Next(FieldSource& source) {
  if (source.at_end) return EOF;
  const int c = std::fgetc(source.in);
  if (c == 0x1A) source.at_end = true;  // 0x1A counts as the end of the file
  return source.at_end ? EOF : c;
}

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string ReadField(FieldSource& source) {
  int c = Next(source);
  while (c == ' ') c = Next(source);
  if (c == EOF) Fail(Error::InputPastEndOfFile);

  std::string field;
  while (c != EOF && c != ' ' && c != ',' && c != '\r') {
    if (field.size() == kMaxFieldBytes) {
      // The field ends at its cap; the byte after it is left for the next read.
      std::ungetc(c, source.in);
      return field;
    }
    field += static_cast<char>(c);
    c = Next(source);
  }
  while (c == ' ') c = Next(source);
  if (c == '\r') {
    c = Next(source);
    if (c != '\n' && c != EOF) std::ungetc(c, source.in);
  } else if (c != ',' && c != EOF) {
    // Text after the spaces opens the next field: "12 34" gives "12", and the 3 goes back.
    std::ungetc(c, source.in);
  }
  return field;
}

float LeadingNumber(std::string_view field) {
  std::size_t end = 0;
  if (end < field.size() && (field[end] == '+' || field[end] == '-')) ++end;
  const std::size_t digits_from = end;
  while (end < field.size() && IsDigit(field[end])) ++end;
  std::size_t mantissa = end - digits_from;
  if (end < field.size() && field[end] == '.') {
    ++end;
    const std::size_t from = end;
    while (end < field.size() && IsDigit(field[end])) ++end;
    mantissa += end - from;
  }
  // Digits on one side of the point are enough: ".5" counts, "-." gives 0.
  if (mantissa == 0) return 0.0f;
  if (end < field.size() && (field[end] == 'E' || field[end] == 'e')) {
    std::size_t e = end + 1;
    if (e < field.size() && (field[e] == '+' || field[e] == '-')) ++e;
    const std::size_t from = e;
    while (e < field.size() && IsDigit(field[e])) ++e;
    // An exponent without digits is dropped: "5E+" is read as "5".
    if (e > from) end = e;
  }
  const double value = std::strtod(std::string(field.substr(0, end)).c_str(), nullptr);
  // Tested before narrowing; 1E999 arrives as infinity and fails here too.
  if (!(std::fabs(value) <= 3.4028234663852886e38)) Fail(Error::Overflow);
  return static_cast<float>(value);
}

}  // namespace vartola
