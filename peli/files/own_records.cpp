#include "peli/files/own_records.h"

#include <algorithm>

namespace vartola::peli {

namespace {

// The codes of today's lists and those to come.
constexpr std::size_t kMaxCodeLength = 16;

}  // namespace

std::vector<OwnRecord> ParseRecords(std::string_view bytes) {
  std::vector<OwnRecord> records;
  EntryReader entries(bytes, kMaxCodeLength);
  while (records.size() < kMaxRecords) {
    const auto entry = entries.Next();
    if (!entry) break;
    EnterRecord(records, *entry);
  }
  return records;
}

std::string RecordsBytes(const std::vector<OwnRecord>& records) {
  return EntriesBytes(records);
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
    if (old->length_cm >= record.length_cm) return false;
    records.erase(old);
  }
  // After every record at least as long: an equal length keeps the older first.
  auto at = records.begin();
  while (at != records.end() && at->length_cm >= record.length_cm) ++at;
  if (at - records.begin() >= std::ptrdiff_t(kMaxRecords)) return false;
  records.insert(at, record);
  if (records.size() > kMaxRecords) records.resize(kMaxRecords);
  return true;
}

}  // namespace vartola::peli
