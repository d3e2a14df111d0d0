// The competition as a plain state that Tick advances by one game tick (one
// frame, 1/70 s) from that tick's keys and the game's generator. No drawing,
// no files and no clock in here: the same keys with the same seed always
// give the same competition.
//
// Three rounds; in each, players 1 to 5 throw in their order. A throw goes
// through the phases Ready (the player card, the wind drifting, 20 s to
// start), RunUp, Arc, Flight and Result.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "peli/model/computer.h"
#include "peli/model/flight.h"
#include "peli/model/rules.h"
#include "peli/model/throw_playback.h"
#include "peli/model/throw_run.h"
#include "shared/players.h"
#include "shared/random.h"

namespace vartola::peli {

inline constexpr int kReadyTicks = 20 * kTicksPerSecond;
inline constexpr int kResultTicks = 3 * kTicksPerSecond;
// A computer's turn played out at once stands this long, unskippable, so
// that each turn needs its own press.
inline constexpr int kHurriedResultTicks = kTicksPerSecond;
// A key leaves the result only after this, so that keys pressed in the
// flight do not skip it unseen.
inline constexpr int kResultGuardTicks = kTicksPerSecond * 3 / 10;
// A Space counts only when no Space came in the quarter second before it: a
// held key repeats faster, and the keyboard tells no releases.
inline constexpr int kSpaceRestTicks = (kTicksPerSecond + 3) / 4;
// After a release or a foul the keys (but ESC, which the program takes) wait
// this long, so that a late Space does not wipe the notice unread.
inline constexpr int kReadTicks = kTicksPerSecond * 7 / 10;
inline constexpr int kWindStepTicks = kTicksPerSecond / 2;
// A throw of at least this long makes the crowd cheer.
inline constexpr int kLongThrowCm = 8000;

enum class Phase { Ready, RunUp, Arc, Flight, Result, Finished };

// What a tick did that can be heard.
enum class SoundCue { Step, ArcRise, Release, Landing, Cheer, Foul };
struct Sound {
  SoundCue cue;
  double value = 0;  // the arc's angle for ArcRise
};
// The sounds of one tick of a throw (was_arc: the arc was growing before
// it), and the sound a decided throw ends on: true for a long throw's cheer.
// The competition and a throw watched again sound alike through these.
void AppendTickSounds(const ThrowRun& run, bool was_arc, std::vector<Sound>& out);
bool AppendEndSound(const Attempt& attempt, std::vector<Sound>& out);

struct Competitor {
  Player player;
  bool computer = false;
  int computer_number = 0;  // 1, 2, ... among the computer players: how the screens tell them apart
  ComputerStyle style;
  Attempts attempts;
};

class Competition {
 public:
  // Draws the computer players' styles, of the given field's strength, and
  // the first wind from the generator.
  Competition(const PlayerTable& players, Random& random,
              Opposition opposition = Opposition::Normal);

  // One tick: space is whether Space was pressed in it, any_key whether any
  // key was (a result is left on any key), enter whether Enter was. In a
  // computer's turn a fresh Space or Enter plays his throw out at once, by
  // the very ticks he would have taken, so the outcome stays the same.
  void Tick(bool space, bool any_key, bool enter = false);
  // Practice throws, for a person at his card in round 1: as many as he
  // likes, with no time limit, counted nowhere; ending them gives him his
  // card again with its whole time, once a card. Each does nothing where not allowed.
  bool can_practise() const;
  void StartPractice();
  void EndPractice();
  bool practising() const { return practising_; }
  // Whether the next tick lets keys pass (not while a notice is read).
  bool takes_keys() const { return tick_ + 1 >= keys_from_tick_; }

  // The sounds of the last tick.
  const std::vector<Sound>& sounds() const { return sounds_; }

  Phase phase() const { return phase_; }
  int phase_ticks() const { return phase_ticks_; }
  int round() const { return round_; }      // 0 to 2
  int current() const { return current_; }  // 0 to 4
  const Competitor& competitor(int p) const { return competitors_[p]; }
  const Competitor& thrower_player() const { return competitors_[current_]; }
  std::array<Attempts, kPlayers> AllAttempts() const;
  // The player with the longest valid throw so far (the first of equals), or none.
  std::optional<int> leader() const;
  // The wind in tenths of m/s, + = tail wind: drifting at the card, frozen
  // from the run-up on.
  int wind_tenths() const { return wind_tenths_; }
  double wind_mps() const { return wind_tenths_ / 10.0; }
  int ready_ticks_left() const { return ready_ticks_left_; }
  const Thrower& thrower() const { return run() ? run()->thrower() : standing_; }
  double arc_deg() const { return run() ? run()->arc_deg() : 0; }
  const std::optional<Flight>& flight() const { return run() ? run()->flight() : no_flight_; }
  double release_x_m() const { return run() ? run()->release_x_m() : 0; }
  double release_speed_mps() const { return run() ? run()->release_speed_mps() : 0; }
  const ModelVersion& model() const { return model_; }
  Opposition opposition() const { return opposition_; }
  // The throw under way or just ended, from the run-up on.
  const ThrowPlayback* playback() const { return playback_ ? &*playback_ : nullptr; }
  const ThrowRun* run() const { return playback_ ? &playback_->run() : nullptr; }
  // The throw just ended (valid in the Result phase).
  const Attempt& last_attempt() const { return last_; }
  // For a line foul's result: how far over the line the thrower comes to a
  // stop, and the length the throw would have had (tip first, past the line).
  std::optional<double> over_line_m() const { return over_line_m_; }
  std::optional<int> would_have_cm() const { return would_have_cm_; }
  // For a practice throw's result: the arc that would have thrown farthest
  // at its release speed in its wind.
  std::optional<int> practice_best_arc_deg() const { return practice_best_arc_deg_; }
  // Whether the computer's throw now shown was played out at once.
  bool hurried() const { return hurried_; }
  // Ticks since the last long throw landed, or none.
  std::optional<int> ticks_since_long_throw() const { return since_long_; }

 private:
  void Advance(bool space, bool any_key);
  void PlayOut();
  void StartReady();
  void DriftWind();
  void EndThrow(const Attempt& attempt);
  void NextThrower();
  bool ComputerPresses();

  Random& random_;
  const ModelVersion& model_;
  Opposition opposition_;
  std::array<Competitor, kPlayers> competitors_;
  long long tick_ = 0;  // of the whole competition
  std::optional<long long> last_space_tick_;
  long long keys_from_tick_ = 0;
  long long hurried_until_tick_ = 0;  // a hurried result stands until then
  bool practising_ = false;
  bool practised_ = false;  // the current thrower has had his practice
  bool hurried_ = false;
  std::optional<int> practice_best_arc_deg_;
  std::optional<double> over_line_m_;
  std::optional<int> would_have_cm_;
  Phase phase_ = Phase::Ready;
  int phase_ticks_ = 0;
  int round_ = 0, current_ = 0;
  int wind_tenths_ = 0;
  int ready_ticks_left_ = kReadyTicks;
  Thrower standing_;
  std::optional<Flight> no_flight_;
  std::optional<ThrowPlayback> playback_;
  Attempt last_;
  ComputerPlan plan_;
  std::optional<int> since_long_;
  std::vector<Sound> sounds_;
};

}  // namespace vartola::peli
