// The rules of the competition that need no clock: what a throw counts for,
// how a length is measured, and how the players are placed.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "peli/model/throw_inputs.h"
#include "shared/text.h"

namespace vartola::peli {

inline constexpr int kPlayers = 5;
inline constexpr int kRounds = 3;

enum class Foul { TimeOut, Line, Flat, Behind };

// "AIKA LOPPUI", "YLIASTUTTU", ...: what the result shows for a foul.
std::string_view FoulText(Foul foul);

// One throw: a length in centimetres, or a foul (shown as X).
struct Attempt {
  std::optional<int> length_cm;
  Foul foul = Foul::TimeOut;  // why, when there is no length
  ThrowInputs inputs;         // what it was thrown with (none for a time-out)

  static Attempt Length(int cm) { return {cm, Foul::TimeOut, {}}; }
  static Attempt Fouled(Foul why) { return {std::nullopt, why, {}}; }
  bool valid() const { return length_cm.has_value(); }
  bool operator==(const Attempt&) const = default;
};

// The length of a throw whose tip met the ground x_m in front of the line:
// rounded down to the centimetre.
int LengthCm(double x_m);

// "84,12 M" and the shorter "84,12", for the game's screens and the list.
Text LengthText(int cm);
Text MetresText(int cm);

// The throws of one player so far, in order.
using Attempts = std::vector<Attempt>;

// The valid lengths, longest first: the best throw decides, the second and
// the third break ties.
std::vector<int> RankingLengths(const Attempts& attempts);
std::optional<int> BestCm(const Attempts& attempts);

// Each player's place, 1 to 5: the better ranking first; players with the
// same ranking lengths share a place, and the next place skips as many.
std::array<int, kPlayers> Places(const std::array<Attempts, kPlayers>& attempts);

}  // namespace vartola::peli
