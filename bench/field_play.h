// Whole competitions played headless by a simulated person and four computer
// players, for the figures of the computer field and of the person: how a
// newcomer, a good player and a perfect one fare against the field.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "peli/model/computer.h"
#include "peli/model/rules.h"

namespace vartola::peli::field {

// The person: how far his keys fall from the moments he means (the standard
// deviation of each press, in milliseconds), and whether he reads the wind
// and lets go at its best angle, or always at still air's.
struct Person {
  double spread_ms = 0;
  bool allows_for_wind = true;
};

struct Figures {
  int competitions = 0;
  // The computer players.
  int computer_throws = 0, computer_fouls = 0;
  std::vector<int> computer_valid_cm;
  std::vector<int> best_computer_cm;  // of each competition
  std::vector<int> computer_top_percent;
  // The person.
  std::array<int, kPlayers> person_places{};  // competitions he ended 1st, 2nd, ...
  int person_ahead_of_a_computer = 0;         // competitions with a computer behind him
  int person_throws = 0, person_fouls = 0;
  std::vector<int> person_best_cm;
};

// Plays that many competitions one after another from the game's generator
// seeded once with seed, the person's keys from a generator of their own
// seeded alike.
Figures Play(const Person& person, int count, std::uint32_t seed,
             Opposition level = Opposition::Normal);

}  // namespace vartola::peli::field
