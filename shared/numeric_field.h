// The numeric field of a sequential file, in its two steps: reading the field
// off the file, and the number that the field begins with.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace vartola {

// No real file has a field this long; a longer run of bytes ends the field
// here, so a damaged or endless file is never collected whole.
inline constexpr std::size_t kMaxFieldBytes = 4096;

// Where a file is read from, and whether its end mark (0x1A) has been met.
struct FieldSource {
  std::FILE* in = nullptr;
  bool at_end = false;  // a 0x1A was read: nothing after it counts
};

// Skips the spaces before the field and takes the bytes up to the next space,
// comma or CR (a CR first gives the empty field), then the spaces after it and
// a comma or a CR LF. "Input past end of file" when only spaces are left.
std::string ReadField(FieldSource& source);

// The decimal number that the field begins with (sign, digits, point and
// exponent); 0 when it begins with none, "Overflow" beyond a single's range.
float LeadingNumber(std::string_view field);

}  // namespace vartola
