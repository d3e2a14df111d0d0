// The start program's main sequence. It arms no failure route: any failure
// ends it with the error report.
#include "varto/varto.h"

#include <memory>

#include "shared/data_files.h"
#include "shared/keyboard.h"
#include "varto/intro.h"
#include "varto/strokes.h"
#include "varto/title.h"
#include "varto/varto_state.h"

namespace vartola {

namespace {

void SetUp(Machine& m, VartoState& v) {
  Screen& s = m.screen;
  s.SetMode(7);
  for (int entry = 1; entry <= 6; ++entry) s.SetDacColour(entry, 0, 0, 0);
  s.SetDacColour(5, 30, 30, 30);
  m.LoadMemoryImage("Logo.kuv", v.picture);
  s.PutImage(kPictureX, kPictureY, v.picture, PutAction::Replace);
  m.Randomize(m.SecondsSinceMidnight());
}

// F1 starts the game with the players of the last set-up; any key with a
// character code starts the set-up; other extended keys do nothing. The test
// compares texts: an extended key begins with a zero byte and so lies below
// the one-character text of code 1.
[[noreturn]] void ChoiceWait(Machine& m, VartoState& v) {
  // Intended: keys pressed during the ending and the title were left in the
  // queue and are acted on by the first polls here.
  for (;;) {
    v.key = m.PollKey();
    if (v.key == key_text::kF1) {
      m.RunProgram("peli.exe");
    } else if (!TextLess(v.key, Chr(1)) && !TextLess(Chr(255), v.key)) {
      m.RunProgram("nimet.exe");
    }
    m.screen.CopyPage(kTracePage, kDisplayPage);
  }
}

}  // namespace

void VartoMain(Machine& m) {
  const auto v = std::make_unique<VartoState>();
  SetUp(m, *v);
  PlayIntro(m, *v);
  ScrollInTitle(m, *v);
  WriteStartMarker(m);
  ChoiceWait(m, *v);
}

const ProgramInfo kVartoProgram{"varto", "VARTO", VartoMain};

}  // namespace vartola
