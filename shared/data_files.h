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
// "Käynnistä peli kirjoittamalla Varto!"
inline constexpr std::string_view kReminderLine = "K\x84ynnist\x84 peli kirjoittamalla Varto!";

struct Player {
  Text name;
  int country = 0;
};
using PlayerTable = std::array<Player, 5>;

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
