// The five players as the set-up writes them and the game reads them: plain
// data and the players file's one codec, nothing of the machine.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "shared/text.h"

namespace vartola {

inline constexpr std::string_view kPlayersFileName = "tiedot.dat";
// The players file: five players, each a name of at most 16 characters and a
// country number 0 to 10; a player named CPU is played by the computer.
inline constexpr int kPlayerCount = 5;
inline constexpr int kMaxNameLength = 16;
inline constexpr int kCountryCount = 11;
inline constexpr int kMaxCountry = kCountryCount - 1;
inline constexpr std::string_view kComputerName = "CPU";

// The countries by the number the players file holds; the last entry is the
// set-up's random choice, which never reaches the file.
inline constexpr int kRandomCountry = kCountryCount;
inline constexpr std::array<std::string_view, kCountryCount + 1> kCountryList = {
    "KREIKKA",   // 0
    "TANSKA",    // 1
    "ENGLANTI",  // 2
    "SUOMI",     // 3
    "RANSKA",    // 4
    "SAKSA",     // 5
    "ITALIA",    // 6
    "NORJA",     // 7
    "ESPANJA",   // 8
    "RUOTSI",    // 9
    "USA",       // 10
    "ARVO",      // 11: drawn at random among 0 to 10
};

struct Player {
  Text name;
  int country = 0;
};
using PlayerTable = std::array<Player, kPlayerCount>;

// Ten lines: each player's quoted name and country number.
std::string PlayersBytes(const PlayerTable& players);
// The players of such bytes, or none when they are not a players file: a
// line missing or left over, a name not between double quotes or not 1 to 16
// characters long, a country index that is not a whole number 0 to 10.
std::optional<PlayerTable> ReadPlayers(std::string_view bytes);

// A name of "CPU" is played by the computer.
inline bool IsComputerName(const Text& name) {
  return name == kComputerName;
}

}  // namespace vartola
