// Own records "ennatys.dat": each person's best valid throw of the finished
// competitions in this game folder, by name, with its check code; at most a
// hundred names, the longest kept, longest first. Entries of four lines as in
// the top list: the name quoted, the country, the centimetres, the code
// quoted. A damaged file keeps the entries before the damage.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "shared/text.h"

namespace vartola::peli {

inline constexpr std::string_view kRecordsFileName = "ennatys.dat";
inline constexpr std::size_t kMaxRecords = 100;
// A hundred entries of at most about 50 bytes, with room to spare.
inline constexpr std::size_t kMaxRecordsFileBytes = 16384;

struct OwnRecord {
  Text name;
  int country = 0;
  int length_cm = 0;
  Text code;
  bool operator==(const OwnRecord&) const = default;
};

std::vector<OwnRecord> ParseRecords(std::string_view bytes);
std::string RecordsBytes(const std::vector<OwnRecord>& records);

std::optional<int> RecordOf(const std::vector<OwnRecord>& records, const Text& name);
// A person's best of a finished competition: true when it is a new record of
// his, kept in the list (longer than his old one, or his first and long
// enough for the hundred).
bool EnterRecord(std::vector<OwnRecord>& records, const OwnRecord& record);

}  // namespace vartola::peli
