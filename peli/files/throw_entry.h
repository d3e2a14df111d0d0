// An entry of the top list "lista.dat" and of the own records "ennatys.dat":
// a person's throw in four lines, the name quoted, the country, the length in
// centimetres and the check code quoted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/text.h"

namespace vartola::peli {

struct ThrowEntry {
  Text name;
  int country = 0;
  int length_cm = 0;
  Text code;
  bool fresh = false;  // entered by this competition (not saved)
  bool operator==(const ThrowEntry&) const = default;
};

inline constexpr long kMaxEntryLengthCm = 99999;

std::string EntriesBytes(const std::vector<ThrowEntry>& entries);

// The entries of a file's bytes in order, one at a time: none at the end and
// at the first damaged one (a line missing or out of its form, a name not 1
// to 16 characters, a country not 0 to 10, a length not 1 to 99999, a code
// longer than max_code_length).
class EntryReader {
 public:
  EntryReader(std::string_view bytes, std::size_t max_code_length);
  std::optional<ThrowEntry> Next();

 private:
  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;
  std::size_t max_code_length_;
};

}  // namespace vartola::peli
