// The game's own files from any bytes: the top list, the settings and the
// players file. What is read back writes out to bytes that read the same.
#include <string_view>

#include "peli/files/settings.h"
#include "peli/files/top_list.h"
#include "shared/players.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vartola;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const auto list = peli::ParseTopList(bytes);
  if (list.size() > peli::kTopListSize) __builtin_trap();
  for (std::size_t k = 1; k < list.size(); ++k) {
    if (list[k].length_cm > list[k - 1].length_cm) __builtin_trap();
  }
  const std::string written = peli::TopListBytes(list);
  if (peli::TopListBytes(peli::ParseTopList(written)) != written) __builtin_trap();

  if (const auto settings = peli::Settings::FromBytes(bytes)) {
    const auto again = peli::Settings::FromBytes(settings->ToBytes());
    if (!again || again->ToBytes() != settings->ToBytes()) __builtin_trap();
  }

  if (const auto players = ReadPlayers(bytes)) {
    for (const Player& p : *players) {
      if (p.name.empty() || p.name.size() > 16 || p.country < 0 || p.country > 10) __builtin_trap();
    }
  }
  return 0;
}
