// Name entry: the prompt, the typing loop and the acceptance of a name.
// A refused name goes back to the prompt with the buffer kept, so the player
// can edit it; there is no way to cancel or go back to an earlier player.
#include "nimet/nimet_state.h"
#include "shared/keyboard.h"

namespace vartola {

namespace {

void Prompt(Nimet& s, int n) {
  ClearMessageBox(s);
  s.Say("PELAAJA" + PlayerNumberText(n) + ", KIRJOITA NIMESI JA", kMessageX, kMessageLine1);
  s.Say("PAINA ENTER.", kMessageX, kMessageLine2);
}

// Intended: characters the font has no glyph for are taken and show blank.
bool Typeable(const Text& key) {
  if (key.size() != 1) return false;
  const auto code = static_cast<unsigned char>(key[0]);
  return code >= 32 && code <= 122;
}

// Runs until Enter; every other pass redraws the row as a green strip.
void TypeName(Nimet& s, int n) {
  const float y = RowLine(n);
  for (;;) {
    s.Present();
    s.key = s.m.PollKey();
    if (s.key == key_text::kBackspace) {
      if (!s.buffer.empty()) s.buffer.pop_back();
    } else if (s.key == key_text::kEnter) {
      return;
    } else if (Typeable(s.key) && Length(s.buffer) < kMaxNameLength) {
      s.buffer += Upper(s.key);
    }
    FillNameField(s, y, kGreen);
    FillCountryField(s, y, kGreen);
    s.Say(s.buffer, kNameColumn, y);
    // The name field covers the digit of the player number.
    s.Say(PlayerNumberText(n), kNumberColumn, y);
  }
}

// Intended: byte for byte, so "CPU " or a leading space makes another name.
bool TakenByEarlierPlayer(const Nimet& s, int n) {
  for (int k = 1; k < n; ++k) {
    if (s.players[k - 1].name == s.buffer) return true;
  }
  return false;
}

// False sends the player back to the prompt.
bool Accept(Nimet& s, int n) {
  const bool no_name = s.buffer.empty() || s.buffer == kComputerName;
  // Player 1 is always a human player; the prompt is simply drawn again.
  if (no_name && n == 1) return false;
  if (no_name) {
    s.buffer = kComputerName;
    ClearMessageBox(s);
    s.Say("PELAAJA" + PlayerNumberText(n) + " ON NYT CPU.", kMessageX, kMessageLine1);
    s.Present();
    s.WaitForKey();
  }
  if (s.buffer != kComputerName && TakenByEarlierPlayer(s, n)) {
    ClearMessageBox(s);
    s.Say("EI VOI LUODA KAHTA PELAAJAA", kMessageX, kMessageLine1);
    s.Say("SAMALLA NIMELL\x8E.", kMessageX, kMessageLine2);
    s.Present();
    s.WaitForKey();
    return false;
  }
  s.players[n - 1].name = s.buffer;
  s.Say(s.buffer, kNameColumn, RowLine(n));
  return true;
}

}  // namespace

void EnterName(Nimet& s, int n) {
  do {
    Prompt(s, n);
    TypeName(s, n);
  } while (!Accept(s, n));
}

}  // namespace vartola
