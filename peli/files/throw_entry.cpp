/*
 * Writes throw entries as four lines each and reads them back one at a time. The reader splits the
 * bytes once when it is made and then moves a position through the lines; at the end or at damage
 * it gives none, and goes on giving none.
 */
#include "peli/files/throw_entry.h"

#include "shared/file_lines.h"
#include "shared/players.h"

namespace vartola::peli {

std::string EntriesBytes(const std::vector<ThrowEntry>& entries) {
  std::string bytes;
  for (const ThrowEntry& e : entries) {
    bytes += "\"" + e.name + "\"\r\n" + NumberText(e.country) + " \r\n" + NumberText(e.length_cm) +
             " \r\n\"" + e.code + "\"\r\n";
  }
  return bytes;
}

// The lines are views, so the caller's bytes must outlive the reader.
EntryReader::EntryReader(std::string_view bytes, std::size_t max_code_length)
    : lines_(SplitLines(bytes)), max_code_length_(max_code_length) {}

std::optional<ThrowEntry> EntryReader::Next() {
  if (next_ + 4 > lines_.size()) return std::nullopt;
  const std::string_view* at = &lines_[next_];
  next_ += 4;
  const auto name = Quoted(at[0], kMaxNameLength);
  const auto country = WholeNumber(at[1], 0, kMaxCountry);
  const auto length = WholeNumber(at[2], 1, kMaxEntryLengthCm);
  const auto code = Quoted(at[3], max_code_length_);
  if (!name || name->empty() || !country || !length || !code) {
    next_ = lines_.size();  // nothing after the damage
    return std::nullopt;
  }
  // The fresh mark is not in the file, so an entry read back has it false.
  return ThrowEntry{*name, int(*country), int(*length), *code};
}

}  // namespace vartola::peli
