#include "peli/files/top_list.h"

#include <zlib.h>

#include <cstdio>

#include "peli/model/check_code.h"
#include "shared/file_lines.h"
#include "shared/players.h"
#include "shared/version.h"

namespace vartola::peli {

namespace {

constexpr long kMaxLengthCm = 99999;

// The new code as the game writes it, or the old one of earlier versions.
bool CodeBelongs(const TopEntry& e) {
  if (e.code.size() == 8) return e.code == CheckCode(e.name, e.country, e.length_cm);
  const auto code = ReadCheckCode(e.code);
  return code && code->text == e.code && Binds(*code, e.name, e.country, e.length_cm);
}

}  // namespace

Text ThrowCode(const Text& name, int country, int length_cm, const ThrowInputs& inputs) {
  // Inputs out of the code's ranges cannot come from a throw; such an entry
  // keeps the old kind of code rather than none.
  return MakeCode(name, country, length_cm, inputs).value_or(CheckCode(name, country, length_cm));
}

Text CheckCode(const Text& name, int country, int length_cm) {
  const std::string bytes = name + "|" + std::to_string(country) + "|" + std::to_string(length_cm) +
                            "|" + std::string(kVersion);
  const uLong crc =
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08lX", crc & 0xFFFFFFFFUL);
  return hex;
}

std::vector<TopEntry> ParseTopList(std::string_view bytes) {
  const auto lines = SplitLines(bytes);
  std::vector<TopEntry> list;
  for (std::size_t k = 0; k + 4 <= lines.size() && list.size() < kTopListSize; k += 4) {
    const auto name = Quoted(lines[k], kMaxNameLength);
    const auto country = WholeNumber(lines[k + 1], 0, kMaxCountry);
    const auto length = WholeNumber(lines[k + 2], 1, kMaxLengthCm);
    const auto code = Quoted(lines[k + 3], kCodeLength);
    if (!name || name->empty() || !country || !length || !code) break;
    TopEntry entry{*name, int(*country), int(*length), *code};
    // An entry whose code does not belong to it is damaged too.
    if (!CodeBelongs(entry)) break;
    EnterThrow(list, entry);
  }
  return list;
}

std::string TopListBytes(const std::vector<TopEntry>& list) {
  std::string bytes;
  for (const TopEntry& e : list) {
    bytes += "\"" + e.name + "\"\r\n" + NumberText(e.country) + " \r\n" + NumberText(e.length_cm) +
             " \r\n\"" + e.code + "\"\r\n";
  }
  return bytes;
}

void EnterThrow(std::vector<TopEntry>& list, TopEntry entry) {
  auto at = list.begin();
  while (at != list.end() && at->length_cm >= entry.length_cm) ++at;
  list.insert(at, std::move(entry));
  if (list.size() > kTopListSize) list.resize(kTopListSize);
}

}  // namespace vartola::peli
