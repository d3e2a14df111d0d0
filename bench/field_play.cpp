#include "bench/field_play.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "peli/model/competition.h"
#include "peli/model/throw_inputs.h"
#include "peli/model/throw_playback.h"

namespace vartola::peli::field {

namespace {

constexpr double kMsPerTick = 1000.0 / kTicksPerSecond;
constexpr int kFirstArcTick = 20, kLastArcTick = 60;

// The latest arc's Space that does not run him over the line, for each
// release tick of the arc: the line does not depend on the wind.
struct Plan {
  std::array<int, kMaxArcTicks + 1> latest_n1{};
  std::array<int, 2 * kMaxWindTenths + 1> best_n2{};  // by wind, for the latest n1
};

bool Fouls(int n1, int n2) {
  const auto o = ThrowAgain({kModelVersion, 0, kMaxTopPercent, n1, n2});
  return o->end == ThrowEnd::Foul;
}

const Plan& ThePlan() {
  static const Plan plan = [] {
    Plan p;
    for (int n2 = kFirstArcTick; n2 <= kLastArcTick; ++n2) {
      int low = 1, high = kMaxRunTicks;  // low keeps him behind the line, high does not
      while (high - low > 1) {
        const int mid = (low + high) / 2;
        (Fouls(mid, n2) ? high : low) = mid;
      }
      p.latest_n1[n2] = low;
    }
    for (int wind = -kMaxWindTenths; wind <= kMaxWindTenths; ++wind) {
      int best = 0, best_n2 = kFirstArcTick;
      for (int n2 = kFirstArcTick; n2 <= kLastArcTick; ++n2) {
        const auto o = ThrowAgain({kModelVersion, wind, kMaxTopPercent, p.latest_n1[n2], n2});
        if (o->end == ThrowEnd::Tip && o->centimetres > best) {
          best = o->centimetres;
          best_n2 = n2;
        }
      }
      p.best_n2[wind + kMaxWindTenths] = best_n2;
    }
    return p;
  }();
  return plan;
}

// The person's keys: a normal draw of his spread for each press.
class Keys {
 public:
  Keys(const Person& person, std::uint32_t seed) : spread_ticks_(person.spread_ms / kMsPerTick) {
    engine_.seed(seed);
  }
  int Off() {
    if (spread_ticks_ == 0) return 0;
    // Box-Muller from the engine's own numbers, the same on every library.
    const double u1 = (engine_() + 1.0) / 4294967297.0, u2 = engine_() / 4294967296.0;
    const double z = std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
    return int(std::lround(z * spread_ticks_));
  }
  // Ticks he leaves before the line so that a late pair of keys seldom fouls.
  int Margin() const { return int(std::ceil(2 * std::numbers::sqrt2 * spread_ticks_)); }

 private:
  double spread_ticks_;
  std::mt19937 engine_;
};

// The person's throw: Space after a second at the card, the arc's Space and
// the release's at the ticks he means, each a little off.
void PersonThrows(Competition& game, const Person& person, Keys& keys) {
  const Plan& plan = ThePlan();
  for (int k = 0; k < kTicksPerSecond; ++k) game.Tick(false, false);
  game.Tick(true, true);
  const int wind = person.allows_for_wind ? game.wind_tenths() : 0;
  const int n2 = plan.best_n2[wind + kMaxWindTenths];
  const int n1 = std::max(1, plan.latest_n1[n2] - keys.Margin() + keys.Off());
  const int release = std::max(1, n2 + keys.Off());
  const ThrowInputs presses{.n1 = n1, .n2 = release};
  while (game.phase() == Phase::RunUp || game.phase() == Phase::Arc)
    game.Tick(SpaceFallsNext(*game.run(), presses), false);
  while (game.phase() != Phase::Result) game.Tick(false, false);
}

}  // namespace

Figures Play(const Person& person, int count, std::uint32_t seed) {
  Figures f;
  const PlayerTable players = {{{"MATTI", 3}, {"CPU", 7}, {"CPU", 0}, {"CPU", 10}, {"CPU", 5}}};
  // One generator for all the competitions, as a game folder's would run on.
  Random random;
  random.Randomize(double(seed));
  Keys keys(person, seed);
  for (int k = 1; k <= count; ++k) {
    Competition game(players, random);
    while (game.phase() != Phase::Finished) {
      if (game.phase() == Phase::Ready && !game.thrower_player().computer) {
        PersonThrows(game, person, keys);
      }
      game.Tick(false, true);
    }
    ++f.competitions;
    const auto all = game.AllAttempts();
    const auto places = Places(all);
    int best_computer = 0;
    bool ahead = false;
    for (int p = 0; p < kPlayers; ++p) {
      const Competitor& c = game.competitor(p);
      if (!c.computer) continue;
      f.computer_top_percent.push_back(c.style.top_percent);
      for (const Attempt& a : c.attempts) {
        ++f.computer_throws;
        if (!a.valid()) {
          ++f.computer_fouls;
          continue;
        }
        f.computer_valid_cm.push_back(*a.length_cm);
        best_computer = std::max(best_computer, *a.length_cm);
      }
      if (places[0] < places[p]) ahead = true;
    }
    f.best_computer_cm.push_back(best_computer);
    ++f.person_places[places[0] - 1];
    if (ahead) ++f.person_ahead_of_a_computer;
    for (const Attempt& a : all[0]) {
      ++f.person_throws;
      if (!a.valid()) ++f.person_fouls;
    }
    f.person_best_cm.push_back(BestCm(all[0]).value_or(0));
  }
  return f;
}

}  // namespace vartola::peli::field
