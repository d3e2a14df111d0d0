#include "shared/players.h"

namespace vartola {

std::string PlayersBytes(const PlayerTable& players) {
  std::string bytes;
  for (const Player& player : players) {
    bytes += "\"" + player.name + "\"\r\n" + NumberText(player.country) + " \r\n";
  }
  return bytes;
}

}  // namespace vartola
