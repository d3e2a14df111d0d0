#include "peli/model/competition.h"

#include <algorithm>
#include <cmath>

namespace vartola::peli {

namespace {

// In tenths of m/s: the first wind of a card and its half-second step; it
// drifts within the bounds of the throw's inputs.
constexpr int kStartWindTenths = 50;
constexpr int kWindStepTenths = 3;
constexpr int kArcToneTicks = 7;

// A whole number from low to high, each as likely.
int Uniform(Random& random, int low, int high) {
  return std::min(high, low + int(Floor((high - low + 1) * double(random.NextRandom()))));
}

}  // namespace

void AppendTickSounds(const ThrowRun& run, bool was_arc, std::vector<Sound>& out) {
  const RunEvents& events = run.events();
  for (int k = 0; k < events.steps; ++k) out.push_back({SoundCue::Step});
  if (was_arc && (run.arc_ticks() - 1) % kArcToneTicks == 0) {
    out.push_back({SoundCue::ArcRise, run.arc_deg()});
  }
  if (events.released) out.push_back({SoundCue::Release});
  if (events.crossed) out.push_back({SoundCue::Foul});
  if (events.landed) out.push_back({SoundCue::Landing});
}

bool AppendEndSound(const Attempt& attempt, std::vector<Sound>& out) {
  if (!attempt.valid()) {
    // A crossing of the line was heard the moment it happened.
    if (attempt.foul != Foul::Line) out.push_back({SoundCue::Foul});
    return false;
  }
  if (*attempt.length_cm < kLongThrowCm) return false;
  out.push_back({SoundCue::Cheer});
  return true;
}

Competition::Competition(const PlayerTable& players, Random& random, Opposition opposition)
    : random_(random), model_(ThrowingModel()), opposition_(opposition) {
  int computers = 0;
  for (int p = 0; p < kPlayers; ++p) {
    Competitor& c = competitors_[p];
    c.player = players[p];
    c.computer = IsComputerName(players[p].name);
    computers += c.computer;
  }
  const std::vector<ComputerStyle> field = DrawComputerField(computers, random_, opposition_);
  for (int p = 0, k = 0; p < kPlayers; ++p) {
    if (!competitors_[p].computer) continue;
    competitors_[p].computer_number = k + 1;
    competitors_[p].style = field[k++];
  }
  StartReady();
}

std::array<Attempts, kPlayers> Competition::AllAttempts() const {
  std::array<Attempts, kPlayers> all;
  for (int p = 0; p < kPlayers; ++p) all[p] = competitors_[p].attempts;
  return all;
}

std::optional<int> Competition::leader() const {
  std::optional<int> leader;
  int best_cm = 0;
  for (int p = 0; p < kPlayers; ++p) {
    const auto best = BestCm(competitors_[p].attempts);
    if (best && *best > best_cm) {
      best_cm = *best;
      leader = p;
    }
  }
  return leader;
}

void Competition::StartReady() {
  phase_ = Phase::Ready;
  phase_ticks_ = 0;
  ready_ticks_left_ = kReadyTicks;
  wind_tenths_ = Uniform(random_, -kStartWindTenths, kStartWindTenths);
  const Competitor& c = competitors_[current_];
  standing_ = Thrower{};
  standing_.x_m = model_.run_up_start_m;
  playback_.reset();
  since_long_.reset();
  hurried_ = false;
  if (c.computer) plan_ = DrawComputerPlan(c.style, random_);
}

bool Competition::can_practise() const {
  // Once a card: coming back draws a new wind, which is not to be shopped for.
  return phase_ == Phase::Ready && round_ == 0 && !thrower_player().computer && !practised_;
}

void Competition::StartPractice() {
  if (!can_practise()) return;
  practising_ = practised_ = true;
  phase_ticks_ = 0;
}

void Competition::EndPractice() {
  if (!practising_ || phase_ != Phase::Ready) return;
  practising_ = false;
  StartReady();
}

void Competition::DriftWind() {
  if (phase_ticks_ == 0 || phase_ticks_ % kWindStepTicks != 0) return;
  const int step = Uniform(random_, -kWindStepTenths, kWindStepTenths);
  wind_tenths_ = std::clamp(wind_tenths_ + step, -kMaxWindTenths, kMaxWindTenths);
}

void Competition::EndThrow(const Attempt& attempt) {
  last_ = attempt;
  if (!practising_) competitors_[current_].attempts.push_back(attempt);
  practice_best_arc_deg_.reset();
  over_line_m_.reset();
  would_have_cm_.reset();
  if (attempt.foul == Foul::Line && !attempt.valid() && run()) {
    // Where he stops: he slows down from his speed as from the top speed
    // over the stop distance.
    const Thrower& t = run()->thrower();
    const double top = model_.top_speed_mps;
    over_line_m_ = t.x_m + t.speed_mps * t.speed_mps * model_.stop_distance_m / (top * top);
    const Landing* landing = run()->flight() ? run()->flight()->landing() : nullptr;
    if (landing && landing->tip_first && LengthCm(landing->tip_x_m) > 0) {
      would_have_cm_ = LengthCm(landing->tip_x_m);
    }
  }
  if (practising_ && run() && run()->flight()) {
    practice_best_arc_deg_ = BestArcDeg(run()->release_speed_mps(), wind_mps(), model_.flight);
  }
  phase_ = Phase::Result;
  if (AppendEndSound(attempt, sounds_)) since_long_ = 0;
  if (!attempt.valid()) keys_from_tick_ = tick_ + kReadTicks;
}

void Competition::NextThrower() {
  if (practising_) {  // the same thrower again, at his practice card
    StartReady();
    return;
  }
  practised_ = false;
  if (++current_ == kPlayers) {
    current_ = 0;
    ++round_;
  }
  if (round_ == kRounds) {
    // The last thrower stays the current one, so the state still names him.
    round_ = kRounds - 1;
    current_ = kPlayers - 1;
    phase_ = Phase::Finished;
    return;
  }
  StartReady();
}

bool Competition::ComputerPresses() {
  switch (phase_) {
    case Phase::Ready:
      return phase_ticks_ >= plan_.wait_ticks;
    case Phase::RunUp:
      return -thrower().x_m <= ArcStartDistanceM(model_, plan_, thrower().speed_mps);
    case Phase::Arc:
      // The key lets go at the end of this tick: at the next tick's angle.
      return (run()->arc_ticks() + 1) * model_.arc_deg_per_s / kTicksPerSecond >= plan_.angle_deg;
    default:
      return false;
  }
}

void Competition::Tick(bool space, bool any_key, bool enter) {
  ++tick_;
  bool fresh_space = false;
  if (space) {
    fresh_space = !last_space_tick_ || tick_ - *last_space_tick_ >= kSpaceRestTicks;
    last_space_tick_ = tick_;
  }
  const bool taken = tick_ >= keys_from_tick_ && tick_ >= hurried_until_tick_;
  // A repeated Space is no key at all; another key of the same tick is lost
  // with it, which a person cannot tell.
  any_key = taken && (fresh_space || (any_key && !space));
  space = taken && fresh_space;
  const bool computer_throws =
      thrower_player().computer && phase_ != Phase::Result && phase_ != Phase::Finished;
  if (computer_throws && (space || (taken && enter))) {
    PlayOut();
    return;
  }
  Advance(space, any_key);
}

void Competition::PlayOut() {
  // His ticks without keys, as he would have thrown them; the sounds of the
  // ones skipped are not heard.
  Advance(false, false);
  while (phase_ != Phase::Result) {
    ++tick_;
    Advance(false, false);
  }
  hurried_ = true;
  // Only the competition's keys wait: the detail keys act meanwhile.
  hurried_until_tick_ = tick_ + kHurriedResultTicks;
}

void Competition::Advance(bool space, bool any_key) {
  sounds_.clear();
  if (since_long_) ++*since_long_;
  const Phase was = phase_;
  const Competitor& c = thrower_player();
  const bool press = c.computer ? ComputerPresses() : space;
  switch (phase_) {
    case Phase::Ready:
      DriftWind();
      if (press) {
        // The wind freezes as he sets off.
        playback_.emplace(model_, wind_tenths_, c.computer ? c.style.top_percent : kMaxTopPercent);
        phase_ = Phase::RunUp;
      } else if (!practising_ && --ready_ticks_left_ <= 0) {
        Attempt timed_out = Attempt::Fouled(Foul::TimeOut);
        timed_out.inputs.wind_tenths = wind_tenths_;
        EndThrow(timed_out);
      }
      break;
    case Phase::RunUp:
    case Phase::Arc:
    case Phase::Flight: {
      playback_->Step(press);
      const ThrowRun& run = playback_->run();
      const RunEvents& events = run.events();
      AppendTickSounds(run, phase_ == Phase::Arc, sounds_);
      // A person's late Space waits; a computer's flight may be hurried.
      if (events.released && !c.computer) keys_from_tick_ = tick_ + kReadTicks;
      switch (run.phase()) {
        case RunPhase::RunUp:
          break;
        case RunPhase::Arc:
          phase_ = Phase::Arc;
          break;
        case RunPhase::Flight:
          phase_ = Phase::Flight;
          break;
        case RunPhase::Ended:
          EndThrow(run.result());
          break;
      }
      break;
    }
    case Phase::Result:
      // He slows down and stops where he is.
      if (playback_) playback_->Step(false);
      if (hurried_) {
        if (phase_ticks_ + 1 >= kHurriedResultTicks) NextThrower();
      } else if ((any_key && phase_ticks_ >= kResultGuardTicks) ||
                 phase_ticks_ + 1 >= kResultTicks) {
        NextThrower();
      }
      break;
    case Phase::Finished:
      break;
  }
  if (phase_ == was) {
    ++phase_ticks_;
  } else {
    phase_ticks_ = 0;
  }
}

}  // namespace vartola::peli
