#include "peli/files/top_list.h"

#include "peli/model/check_code.h"

namespace vartola::peli {

Text ThrowCode(const Text& name, int country, int length_cm, const ThrowInputs& inputs) {
  // Inputs out of the code's ranges cannot come from a throw; such an entry
  // keeps the old kind of code rather than none.
  return MakeCode(name, country, length_cm, inputs).value_or(CheckCode(name, country, length_cm));
}

std::vector<TopEntry> ParseTopList(std::string_view bytes) {
  std::vector<TopEntry> list;
  EntryReader entries(bytes, kCodeLength);
  while (list.size() < kTopListSize) {
    auto entry = entries.Next();
    // An entry whose code does not belong to it is damaged too.
    if (!entry || !CodeBelongs(entry->code, entry->name, entry->country, entry->length_cm)) break;
    EnterThrow(list, std::move(*entry));
  }
  return list;
}

std::string TopListBytes(const std::vector<TopEntry>& list) {
  return EntriesBytes(list);
}

void EnterThrow(std::vector<TopEntry>& list, TopEntry entry) {
  auto at = list.begin();
  while (at != list.end() && at->length_cm >= entry.length_cm) ++at;
  list.insert(at, std::move(entry));
  if (list.size() > kTopListSize) list.resize(kTopListSize);
}

}  // namespace vartola::peli
