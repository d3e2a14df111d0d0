// The two files that pass between the programs and the game: the start marker
// "a.dat" and the players file "tiedot.dat", and the start reminder of the
// programs that test the marker.
#pragma once

#include <array>

#include "shared/machine.h"
#include "shared/text.h"

namespace vartola {

inline constexpr std::string_view kStartMarkerName = "a.dat";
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

// "Käynnistä peli kirjoittamalla Varto!"
inline constexpr std::string_view kReminderLine = "K\x84ynnist\x84 peli kirjoittamalla Varto!";

struct Player {
  Text name;
  int country = 0;
};
using PlayerTable = std::array<Player, kPlayerCount>;

void WriteStartMarker(Machine& m);
// The first number of the marker; fails as the file service does when it is
// missing or empty.
float ReadStartMarker(Machine& m);
void DeleteStartMarker(Machine& m);
void WritePlayersFile(Machine& m, const PlayerTable& players);

// The failure route of nimet and loppu: the reminder line in text mode, then
// the end of the program.
[[noreturn]] void StartReminder(Machine& m);

}  // namespace vartola
