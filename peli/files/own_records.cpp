/*
 * Turns the own records file into a list and back, and keeps that list longest first with one
 * entry a name. Parsing enters the file's records one by one through the same function as a new
 * throw, so a wrong order and double names are put right on the way.
 */
#include "peli/files/own_records.h"

#include <algorithm>

#include "shared/file_lines.h"
#include "shared/players.h"

namespace vartola::peli {

namespace {

constexpr long kMaxLengthCm = 99999;
// The codes of today's lists and those to come.
constexpr std::size_t kMaxCodeLength = 16;

}  // namespace

std::vector<OwnRecord> ParseRecords(std::string_view bytes) {
  const auto lines = SplitLines(bytes);
  std::vector<OwnRecord> records;
  for (std::size_t k = 0; k + 4 <= lines.size() && records.size() < kMaxRecords; k += 4) {
    const auto name = Quoted(lines[k], kMaxNameLength);
    const auto country = WholeNumber(lines[k + 1], 0, kMaxCountry);
    const auto length = WholeNumber(lines[k + 2], 1, kMaxLengthCm);
    const auto code = Quoted(lines[k + 3], kMaxCodeLength);
    // Stops at the first bad entry, since a lost line would shift the four-line steps after it.
    if (!name || name->empty() || !country || !length || !code) break;
    EnterRecord(records, {*name, int(*country), int(*length), *code});
  }
  return records;
}

std::string RecordsBytes(const std::vector<OwnRecord>& records) {
  std::string bytes;
  for (const OwnRecord& r : records) {
    bytes += "\"" + r.name + "\"\r\n" + NumberText(r.country) + " \r\n" + NumberText(r.length_cm) +
             " \r\n\"" + r.code + "\"\r\n";
  }
  return bytes;
}

std::optional<int> RecordOf(const std::vector<OwnRecord>& records, const Text& name) {
  for (const OwnRecord& r : records) {
    if (r.name == name) return r.length_cm;
  }
  return std::nullopt;
}

bool EnterRecord(std::vector<OwnRecord>& records, const OwnRecord& record) {
  const auto old = std::find_if(records.begin(), records.end(),
                                [&](const OwnRecord& r) { return r.name == record.name; });
  if (old != records.end()) {
    // An equal length is no new record. With 8000 on file, 8000 is refused, while 8600 takes the
    // old entry out first so that the name stays single.
    if (old->length_cm >= record.length_cm) return false;
    records.erase(old);
  }
  // After every record at least as long: an equal length keeps the older first.
  auto at = records.begin();
  while (at != records.end() && at->length_cm >= record.length_cm) ++at;
  // In a list of at most a hundred only a newcomer can be refused here: a person whose old entry
  // was just erased leaves at most 99 others, so his place is within the hundred.
  if (at - records.begin() >= std::ptrdiff_t(kMaxRecords)) return false;
  records.insert(at, record);
  if (records.size() > kMaxRecords) records.resize(kMaxRecords);
  return true;
}

}  // namespace vartola::peli
