// Country selection and the completion of a row, then the players file and
// the hand-off to the game.
#include "nimet/nimet_state.h"
#include "shared/keyboard.h"

namespace vartola {

namespace {

int DrawCountry(Nimet& s) {
  return static_cast<int>(Floor(s.m.NextRandom() * kCountryCount));
}

// Leaves the final choice in s.selection, 0 to 11.
void ChooseCountry(Nimet& s, int n) {
  const float y = RowLine(n);
  ClearMessageBox(s);
  s.Say("PELAAJA" + PlayerNumberText(n) + ", VALITSE MAASI", kMessageX, kMessageLine1);
  s.Say("NUOLILLA JA PAINA ENTER.", kMessageX, kMessageLine2);
  s.Present();
  s.selection = kRandomCountry;
  for (;;) {
    s.key = s.m.PollKey();
    // Intended: Left moves forward through the list and Right back.
    if (s.key == key_text::kLeft) s.selection += 1;
    if (s.key == key_text::kRight) s.selection -= 1;
    if (s.key == key_text::kEnter) return;
    if (s.selection < 0) s.selection = kRandomCountry;
    if (s.selection > kRandomCountry) s.selection = 0;
    FillCountryField(s, y, kGreen);
    s.Say(kCountryList[Whole(s.selection)], kCountryColumn, y);
    s.Present();
  }
}

}  // namespace

void CompleteRow(Nimet& s, int n) {
  const float y = RowLine(n);
  Player& player = s.players[n - 1];
  const bool computer = player.name == kComputerName;
  int country = 0;
  if (!computer) {
    ChooseCountry(s, n);
    const int choice = Whole(s.selection);
    country = choice == kRandomCountry ? DrawCountry(s) : choice;
  }
  FillNameField(s, y, kBlue);
  FillCountryField(s, y, kBlue);
  s.Say(player.name, kNameColumn, y);
  // Intended: the seeding comes after a human's draw, so player 1 draws from
  // the generator's starting state.
  s.m.Randomize(s.m.SecondsSinceMidnight());
  // Intended: a drawn country is not shown; the row keeps ARVO.
  Text shown(kCountryList[kRandomCountry]);
  if (computer) {
    country = DrawCountry(s);
  } else {
    shown = kCountryList[Whole(s.selection)];
  }
  s.Say(shown, kCountryColumn, y);
  s.Say(PlayerNumberText(n), kNumberColumn, y);
  player.country = country;
  s.buffer.clear();
  s.Present();
}

void HandOff(Nimet& s) {
  WritePlayersFile(s.m, s.players);
  s.m.screen.SetMode(0);
  s.m.screen.ClearScreen();
  s.m.screen.SetTextColour(0, 0);
  s.m.RunProgram("PELI.EXE");
}

}  // namespace vartola
