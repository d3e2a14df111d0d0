// The main sequence of nimet: the start-marker test, the set-up screen, five
// players, the players file and the start of the game. Every failure of a
// service from the first step on ends in the start reminder.
#include "nimet/nimet.h"

#include "nimet/nimet_state.h"

namespace vartola {

const ProgramInfo kNimetProgram{"nimet", "NIMET", NimetMain};

void Nimet::Say(const Text& what, float x, float y) {
  pen_x = x;
  pen_y = y;
  advance = 7;
  text(what, pen_x, pen_y, scratch, advance);
}

void Nimet::Fill(float x1, float y1, float x2, float y2, float colour) {
  m.screen.DrawLine(x1, y1, x2, y2, colour, 0xFFFF, Shape::FilledBox);
}

void Nimet::WaitForKey() {
  while (m.PollKey().empty()) {
  }
}

void NimetMain(Machine& m) {
  m.SetFailureRoute(StartReminder);
  if (ReadStartMarker(m) == 0) StartReminder(m);

  Nimet s(m);
  DrawSetUpScreen(s);
  // Keys pressed before the table was shown do not reach player 1's name.
  while (!m.PollKey().empty()) {
  }
  for (int n = 1; n <= kPlayerCount; ++n) {
    EnterName(s, n);
    CompleteRow(s, n);
  }
  HandOff(s);
}

}  // namespace vartola
