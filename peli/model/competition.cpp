#include "peli/model/competition.h"

#include <algorithm>
#include <cmath>

namespace vartola::peli {

namespace {

constexpr double kTick = kTickSeconds;
constexpr double kRunTimeConstantS = 1.2;
constexpr double kStartWindMps = 5;
constexpr double kMaxWindMps = 6;
constexpr double kWindStepMps = 0.3;
constexpr double kMaxArcDeg = 90;
// A step is heard every step of the run cycle: two steps a cycle of 2.6 m.
constexpr double kStepM = 1.3;
constexpr int kArcToneTicks = 7;
// He stops within 1.5 m from the top speed.
constexpr double kStopDecelMps2 = kTopRunSpeedMps * kTopRunSpeedMps / (2 * kStopDistanceM);

}  // namespace

Competition::Competition(const PlayerTable& players, Random& random) : random_(random) {
  for (int p = 0; p < kPlayers; ++p) {
    Competitor& c = competitors_[p];
    c.player = players[p];
    c.computer = IsComputerName(players[p].name);
    if (c.computer) c.style = DrawComputerStyle(random_);
  }
  StartReady();
}

std::array<Attempts, kPlayers> Competition::AllAttempts() const {
  std::array<Attempts, kPlayers> all;
  for (int p = 0; p < kPlayers; ++p) all[p] = competitors_[p].attempts;
  return all;
}

void Competition::StartReady() {
  phase_ = Phase::Ready;
  phase_ticks_ = 0;
  ready_ticks_left_ = kReadyTicks;
  wind_mps_ = -kStartWindMps + 2 * kStartWindMps * random_.NextRandom();
  const Competitor& c = competitors_[current_];
  thrower_ = Thrower{};
  thrower_.top_speed_mps = kTopRunSpeedMps * (c.computer ? c.style.top_speed_share : 1);
  arc_deg_ = 0;
  flight_.reset();
  since_long_.reset();
  if (c.computer) plan_ = DrawComputerPlan(c.style, random_);
}

void Competition::DriftWind() {
  if (phase_ticks_ == 0 || phase_ticks_ % kWindStepTicks != 0) return;
  const double step = kWindStepMps * (2 * random_.NextRandom() - 1);
  wind_mps_ = std::clamp(wind_mps_ + step, -kMaxWindMps, kMaxWindMps);
}

void Competition::Run(bool accelerating) {
  Thrower& t = thrower_;
  if (accelerating) {
    ++t.run_ticks;
    const double run_s = t.run_ticks * kTick;
    t.speed_mps = t.top_speed_mps * (1 - std::exp(-run_s / kRunTimeConstantS));
  }
  t.x_m += t.speed_mps * kTick;
  t.stride_m += t.speed_mps * kTick;
  if (t.stride_m >= kStepM) {
    t.stride_m -= kStepM;
    sounds_.push_back({SoundCue::Step});
  }
  if (t.x_m > 0) t.over_line = true;
}

void Competition::ReleaseSpear() {
  release_x_m_ = thrower_.x_m;
  flight_.emplace(Release(release_x_m_, kReleaseBaseMps + thrower_.speed_mps, arc_deg_), wind_mps_);
  sounds_.push_back({SoundCue::Release});
  phase_ = Phase::Flight;
}

void Competition::EndThrow(const Attempt& attempt) {
  last_ = attempt;
  competitors_[current_].attempts.push_back(attempt);
  phase_ = Phase::Result;
  if (!attempt.valid()) {
    sounds_.push_back({SoundCue::Foul});
  } else if (*attempt.length_cm >= kLongThrowCm) {
    sounds_.push_back({SoundCue::Cheer});
    since_long_ = 0;
  }
}

void Competition::NextThrower() {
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
      return -thrower_.x_m <= ArcStartDistanceM(plan_, thrower_.speed_mps);
    case Phase::Arc:
      return arc_deg_ >= plan_.angle_deg;
    default:
      return false;
  }
}

void Competition::Tick(bool space, bool any_key) {
  sounds_.clear();
  if (since_long_) ++*since_long_;
  const Phase was = phase_;
  const bool press = thrower_player().computer ? ComputerPresses() : space;
  switch (phase_) {
    case Phase::Ready:
      DriftWind();
      if (press) {
        phase_ = Phase::RunUp;
      } else if (--ready_ticks_left_ <= 0) {
        EndThrow(Attempt::Fouled(Foul::TimeOut));
      }
      break;
    case Phase::RunUp:
      Run(true);
      if (thrower_.over_line) {
        EndThrow(Attempt::Fouled(Foul::Line));
      } else if (press) {
        phase_ = Phase::Arc;
      }
      break;
    case Phase::Arc:
      Run(false);
      arc_deg_ = std::min(arc_deg_ + kArcDegPerS * kTick, kMaxArcDeg);
      if (phase_ticks_ % kArcToneTicks == 0) sounds_.push_back({SoundCue::ArcRise, arc_deg_});
      if (thrower_.over_line) {
        EndThrow(Attempt::Fouled(Foul::Line));
      } else if (press || arc_deg_ >= kMaxArcDeg) {
        ReleaseSpear();
      }
      break;
    case Phase::Flight: {
      thrower_.speed_mps = std::max(thrower_.speed_mps - kStopDecelMps2 * kTick, 0.0);
      thrower_.x_m += thrower_.speed_mps * kTick;
      if (thrower_.x_m > 0) thrower_.over_line = true;
      const Landing* landing = flight_->Tick();
      if (!landing) break;
      sounds_.push_back({SoundCue::Landing});
      const int cm = LengthCm(landing->tip_x_m);
      if (thrower_.over_line) {
        EndThrow(Attempt::Fouled(Foul::Line));
      } else if (!landing->tip_first) {
        EndThrow(Attempt::Fouled(Foul::Flat));
      } else if (cm <= 0) {
        EndThrow(Attempt::Fouled(Foul::Behind));
      } else {
        EndThrow(Attempt::Length(cm));
      }
      break;
    }
    case Phase::Result:
      // He slows down and stops where he is.
      thrower_.speed_mps = std::max(thrower_.speed_mps - kStopDecelMps2 * kTick, 0.0);
      thrower_.x_m += thrower_.speed_mps * kTick;
      if ((any_key && phase_ticks_ >= kResultGuardTicks) || phase_ticks_ + 1 >= kResultTicks)
        NextThrower();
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
