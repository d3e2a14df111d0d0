#include "peli/files/players_reader.h"

#include <vector>

#include "peli/files/files_text.h"

namespace vartola {

namespace {
constexpr std::size_t kLines = 2 * kPlayerCount;
}  // namespace

std::optional<PlayerTable> ReadPlayers(std::string_view bytes) {
  const std::vector<std::string_view> lines = peli::SplitLines(bytes);
  if (lines.size() != kLines) return std::nullopt;
  PlayerTable players;
  for (std::size_t k = 0; k < players.size(); ++k) {
    // A double quote inside the name is part of it, as the writer leaves it.
    const auto name = peli::Quoted(lines[2 * k], kMaxNameLength);
    const auto country = peli::WholeNumber(lines[2 * k + 1], 0, kMaxCountry);
    if (!name || name->empty() || !country) return std::nullopt;
    players[k] = {*name, int(*country)};
  }
  return players;
}

}  // namespace vartola
