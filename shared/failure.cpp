/*
 * Services report errors by throwing a Failure, whose number is looked up here when its message is
 * wanted.
 */
#include "shared/failure.h"

#include <array>
#include <cmath>
#include <utility>

namespace vartola {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 12> kMessages{{
    {4, "Out of DATA"},
    {5, "Illegal function call"},
    {6, "Overflow"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {67, "Too many files"},
    {75, "Path/File access error"},
    {76, "Path not found"},
}};

}  // namespace

std::string_view ErrorMessage(int number) {
  for (const auto& [n, text] : kMessages) {
    if (n == number) return text;
  }
  return "Unprintable error";
}

// The default place is evaluated at the call, so it names the caller's line.
void Fail(Error error, SourcePlace where) {
  throw Failure{error, where};
}

int Whole(double value, SourcePlace where) {
  // nearbyint rounds in the default mode: to nearest, an exact half to even.
  const double r = std::nearbyint(value);
  // Tested after rounding: 32767.4 passes as 32767, 32767.5 becomes 32768 and fails. The negated
  // form also catches NaN, which compares false.
  if (!(r >= -32768.0 && r <= 32767.0)) Fail(Error::Overflow, where);
  return static_cast<int>(r);
}

}  // namespace vartola
