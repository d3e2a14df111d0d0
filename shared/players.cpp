#include "shared/players.h"

#include <vector>

#include "shared/file_lines.h"

namespace vartola {

std::string PlayersBytes(const PlayerTable& players) {
  std::string bytes;
  for (const Player& player : players) {
    bytes += "\"" + player.name + "\"\r\n" + NumberText(player.country) + " \r\n";
  }
  return bytes;
}

std::optional<PlayerTable> ReadPlayers(std::string_view bytes) {
  const std::vector<std::string_view> lines = SplitLines(bytes);
  if (lines.size() != 2 * kPlayerCount) return std::nullopt;
  PlayerTable players;
  for (std::size_t k = 0; k < players.size(); ++k) {
    // A double quote inside the name is part of it, as the writer leaves it.
    const auto name = Quoted(lines[2 * k], kMaxNameLength);
    const auto country = WholeNumber(lines[2 * k + 1], 0, kMaxCountry);
    if (!name || name->empty() || !country) return std::nullopt;
    players[k] = {*name, int(*country)};
  }
  return players;
}

}  // namespace vartola
