// The two files that pass between the programs and the game, written and
// read through the machine: the start marker "a.dat" and the players file
// "tiedot.dat", and the start reminder of the programs that test the marker.
#pragma once

#include "shared/machine.h"
#include "shared/players.h"
#include "shared/text.h"

namespace vartola {

inline constexpr std::string_view kStartMarkerName = "a.dat";
// "Käynnistä peli kirjoittamalla Varto!"
inline constexpr std::string_view kReminderLine = "K\x84ynnist\x84 peli kirjoittamalla Varto!";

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
