// The program-wide variables of nimet and the steps of its main sequence.
//
// Everything is drawn on page 0 and shown by copying it onto page 1
// (Present), so the user never sees a row half redrawn.
#pragma once

#include "shared/data_files.h"
#include "shared/machine.h"
#include "shared/screen.h"
#include "shared/vector_text.h"

namespace vartola {

// Where the texts of a row and of the message box stand.
inline constexpr float kNumberColumn = 55, kNameColumn = 75, kCountryColumn = 209;
inline constexpr float kMessageX = 60, kMessageLine1 = 125, kMessageLine2 = 133;

struct NimetState {
  explicit NimetState(Machine& machine) : m(machine), text(machine.screen, "C15") {}

  Machine& m;
  VectorText text;
  PlayerTable players;
  Text buffer;  // the name being typed
  Text key;     // the last key polled
  float selection = 0;
  Pen pen;

  // Draws a text in the vector font with its pen at (x, y).
  void Say(std::string_view what, float x, float y) { pen.Say(text, what, x, y); }
  void Present() { m.screen.CopyPage(0, 1); }
  // Polls until a key arrives; the key is discarded.
  void WaitForKey();
};

// The line that player n's row stands on.
inline float RowLine(int n) {
  return 75.0f + 8.0f * float(n - 1);
}
// " 1" to " 5".
inline Text PlayerNumberText(int n) {
  return NumberText(n);
}

void DrawSetUpScreen(NimetState& v);
// Fills the message box interior, ready for a new message.
void ClearMessageBox(NimetState& v);
void FillNameField(NimetState& v, float y, float colour);
void FillCountryField(NimetState& v, float y, float colour);

// Name entry for player n; returns once the name is stored.
void EnterName(NimetState& v, int n);
// Country selection (human players) and the completion of player n's row.
void CompleteRow(NimetState& v, int n);
// Writes the players file and starts the game; does not return.
[[noreturn]] void HandOff(NimetState& v);

}  // namespace vartola
