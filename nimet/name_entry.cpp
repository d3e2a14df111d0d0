// Name entry: the prompt, the typing loop and the acceptance of a name.
// A refused name goes back to the prompt with the buffer kept, so the player
// can edit it; there is no way to cancel or go back to an earlier player.
#include "nimet/nimet_state.h"
#include "shared/keyboard.h"

namespace vartola {

namespace {

void Prompt(NimetState& v, int n) {
  ClearMessageBox(v);
  v.Say("PELAAJA" + PlayerNumberText(n) + ", KIRJOITA NIMESI JA", kMessageX, kMessageLine1);
  v.Say("PAINA ENTER.", kMessageX, kMessageLine2);
}

// Intended: characters the font has no glyph for are taken and show blank.
bool Typeable(const Text& key) {
  if (key.size() != 1) return false;
  const auto code = static_cast<unsigned char>(key[0]);
  return code >= 32 && code <= 122;
}

// Runs until Enter; every other pass redraws the row as a green strip.
void TypeName(NimetState& v, int n) {
  const float y = RowLine(n);
  for (;;) {
    v.Present();
    v.key = v.m.PollKey();
    if (v.key == key_text::kBackspace) {
      if (!v.buffer.empty()) v.buffer.pop_back();
    } else if (v.key == key_text::kEnter) {
      return;
    } else if (Typeable(v.key) && Length(v.buffer) < kMaxNameLength) {
      v.buffer += Upper(v.key);
    }
    FillNameField(v, y, kGreen);
    FillCountryField(v, y, kGreen);
    v.Say(v.buffer, kNameColumn, y);
    // The name field covers the digit of the player number.
    v.Say(PlayerNumberText(n), kNumberColumn, y);
  }
}

// Intended: byte for byte, so "CPU " or a leading space makes another name.
bool TakenByEarlierPlayer(const NimetState& v, int n) {
  for (int k = 1; k < n; ++k) {
    if (v.players[k - 1].name == v.buffer) return true;
  }
  return false;
}

// False sends the player back to the prompt.
bool Accept(NimetState& v, int n) {
  const bool no_name = v.buffer.empty() || v.buffer == kComputerName;
  // Player 1 is always a human player; the prompt is simply drawn again.
  if (no_name && n == 1) return false;
  if (no_name) {
    v.buffer = kComputerName;
    ClearMessageBox(v);
    v.Say("PELAAJA" + PlayerNumberText(n) + " ON NYT CPU.", kMessageX, kMessageLine1);
    v.Present();
    v.WaitForKey();
  }
  if (v.buffer != kComputerName && TakenByEarlierPlayer(v, n)) {
    ClearMessageBox(v);
    v.Say("EI VOI LUODA KAHTA PELAAJAA", kMessageX, kMessageLine1);
    v.Say("SAMALLA NIMELL\x8E.", kMessageX, kMessageLine2);
    v.Present();
    v.WaitForKey();
    return false;
  }
  v.players[n - 1].name = v.buffer;
  v.Say(v.buffer, kNameColumn, RowLine(n));
  return true;
}

}  // namespace

void EnterName(NimetState& v, int n) {
  do {
    Prompt(v, n);
    TypeName(v, n);
  } while (!Accept(v, n));
}

}  // namespace vartola
