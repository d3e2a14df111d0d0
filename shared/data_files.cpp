/*
 * The start marker and the players file each pass through file number 1 of the machine, so that
 * number must be free on entry. A failed open or read leaves by exception, before CloseAll is
 * reached.
 */
#include "shared/data_files.h"

namespace vartola {

void WriteStartMarker(Machine& m) {
  m.files.OpenOutput(Text(kStartMarkerName), 1);
  m.files.PrintNumber(1, 1);
  m.files.CloseAll();
}

float ReadStartMarker(Machine& m) {
  m.files.OpenInput(Text(kStartMarkerName), 1);
  const float value = m.files.InputNumber(1);
  m.files.CloseAll();
  return value;
}

void DeleteStartMarker(Machine& m) {
  m.files.DeleteFile(Text(kStartMarkerName));
}

void WritePlayersFile(Machine& m, const PlayerTable& players) {
  m.files.OpenOutput(Text(kPlayersFileName), 1);
  m.files.WriteBytes(1, PlayersBytes(players));
  m.files.CloseAll();
}

void StartReminder(Machine& m) {
  m.host().ReminderTaken();
  m.screen.SetMode(0);
  m.screen.ClearScreen();
  m.screen.SetTextColour(31, 1);
  m.screen.PrintText(kReminderLine, true);
  // Throws to unwind the program, which is how this function keeps its promise not to return.
  m.EndProgram();
}

}  // namespace vartola
