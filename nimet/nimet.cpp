// The main sequence of nimet: the start-marker test, the set-up screen, five
// players, the players file and the start of the game. Every failure of a
// service from the first step on ends in the start reminder.
#include "nimet/nimet.h"

#include "nimet/nimet_state.h"

namespace vartola {

const ProgramInfo kNimetProgram{"nimet", "NIMET", NimetMain};

void NimetState::WaitForKey() {
  while (m.PollKey().empty()) {
  }
}

void NimetMain(Machine& m) {
  m.SetFailureRoute(StartReminder);
  if (ReadStartMarker(m) == 0) StartReminder(m);

  NimetState v(m);
  DrawSetUpScreen(v);
  // Keys pressed before the table was shown do not reach player 1's name.
  while (!m.PollKey().empty()) {
  }
  for (int n = 1; n <= kPlayerCount; ++n) {
    EnterName(v, n);
    CompleteRow(v, n);
  }
  HandOff(v);
}

}  // namespace vartola
