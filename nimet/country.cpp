// Country selection and the completion of a row, then the players file and
// the hand-off to the game.
#include "nimet/nimet_state.h"
#include "shared/keyboard.h"

namespace vartola {

namespace {

int DrawCountry(NimetState& v) {
  return static_cast<int>(Floor(v.m.NextRandom() * kCountryCount));
}

// Leaves the final choice in s.selection, 0 to 11.
void ChooseCountry(NimetState& v, int n) {
  const float y = RowLine(n);
  ClearMessageBox(v);
  v.Say("PELAAJA" + PlayerNumberText(n) + ", VALITSE MAASI", kMessageX, kMessageLine1);
  v.Say("NUOLILLA JA PAINA ENTER.", kMessageX, kMessageLine2);
  v.Present();
  v.selection = kRandomCountry;
  for (;;) {
    v.key = v.m.PollKey();
    // Intended: Left moves forward through the list and Right back.
    if (v.key == key_text::kLeft) v.selection += 1;
    if (v.key == key_text::kRight) v.selection -= 1;
    if (v.key == key_text::kEnter) return;
    if (v.selection < 0) v.selection = kRandomCountry;
    if (v.selection > kRandomCountry) v.selection = 0;
    FillCountryField(v, y, kGreen);
    v.Say(kCountryList[Whole(v.selection)], kCountryColumn, y);
    v.Present();
  }
}

}  // namespace

void CompleteRow(NimetState& v, int n) {
  const float y = RowLine(n);
  Player& player = v.players[n - 1];
  const bool computer = player.name == kComputerName;
  int country = 0;
  if (!computer) {
    ChooseCountry(v, n);
    const int choice = Whole(v.selection);
    country = choice == kRandomCountry ? DrawCountry(v) : choice;
  }
  FillNameField(v, y, kBlue);
  FillCountryField(v, y, kBlue);
  v.Say(player.name, kNameColumn, y);
  // Intended: the seeding comes after a human's draw, so player 1 draws from
  // the generator's starting state.
  v.m.Randomize(v.m.SecondsSinceMidnight());
  // Intended: a drawn country is not shown; the row keeps ARVO.
  Text shown(kCountryList[kRandomCountry]);
  if (computer) {
    country = DrawCountry(v);
  } else {
    shown = kCountryList[Whole(v.selection)];
  }
  v.Say(shown, kCountryColumn, y);
  v.Say(PlayerNumberText(n), kNumberColumn, y);
  player.country = country;
  v.buffer.clear();
  v.Present();
}

void HandOff(NimetState& v) {
  WritePlayersFile(v.m, v.players);
  v.m.screen.SetMode(0);
  v.m.screen.ClearScreen();
  v.m.screen.SetTextColour(0, 0);
  v.m.RunProgram("PELI.EXE");
}

}  // namespace vartola
