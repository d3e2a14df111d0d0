#include "peli/model/rules.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace vartola::peli {

namespace {

// By foul, in the order of the enum.
constexpr std::array<std::string_view, 4> kFoulTexts = {
    "AIKA LOPPUI",  // the time limit ran out
    "YLIASTUTTU",   // the thrower crossed the foul line
    "EI K\x8E"
    "RKI EDELL\x8E",   // the tip did not touch first
    "EI KENT\x8ELLE",  // came down behind the line
};

}  // namespace

std::string_view FoulText(Foul foul) {
  return kFoulTexts[static_cast<int>(foul)];
}

int LengthCm(double x_m) {
  // A hair above a whole centimetre in the sum of floating steps still
  // belongs to that centimetre; below it, to the one under.
  return static_cast<int>(std::floor(x_m * 100 + 1e-9));
}

Text MetresText(int cm) {
  return DecimalText(cm, 2);
}

Text LengthText(int cm) {
  return MetresText(cm) + " M";
}

std::vector<int> RankingLengths(const Attempts& attempts) {
  std::vector<int> lengths;
  for (const Attempt& a : attempts) {
    if (a.valid()) lengths.push_back(*a.length_cm);
  }
  std::sort(lengths.begin(), lengths.end(), std::greater<>());
  return lengths;
}

std::optional<int> BestCm(const Attempts& attempts) {
  const auto lengths = RankingLengths(attempts);
  if (lengths.empty()) return std::nullopt;
  return lengths.front();
}

std::array<int, kPlayers> Places(const std::array<Attempts, kPlayers>& attempts) {
  std::array<std::vector<int>, kPlayers> rankings;
  for (int p = 0; p < kPlayers; ++p) rankings[p] = RankingLengths(attempts[p]);
  // A longer list of the same leading lengths is the better one (a valid
  // throw beats a foul); std::vector's ordering compares exactly that way.
  std::array<int, kPlayers> places{};
  for (int p = 0; p < kPlayers; ++p) {
    places[p] = 1;
    for (int q = 0; q < kPlayers; ++q) {
      if (rankings[q] > rankings[p]) ++places[p];
    }
  }
  return places;
}

}  // namespace vartola::peli
