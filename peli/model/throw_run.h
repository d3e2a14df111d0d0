// One throw from the Space that starts the run-up to the landing, tick by
// tick: the run-up, the arc and the flight. The competition throws every
// throw through this, and so does ThrowAgain, so a throw's inputs give its
// length exactly.
#pragma once

#include <optional>

#include "peli/model/flight.h"
#include "peli/model/model_versions.h"
#include "peli/model/rules.h"

namespace vartola::peli {

enum class RunPhase { RunUp, Arc, Flight, Ended };

struct Thrower {
  double x_m = 0;  // from the model's run-up start
  double speed_mps = 0;
  double top_speed_mps = 0;
  int run_ticks = 0;
  double stride_m = 0;  // run since the last step was heard
  bool over_line = false;
};

// What the last tick (and the presses after it) did that can be heard.
struct RunEvents {
  int steps = 0;
  bool pressed = false;  // the thrower's Space moved the throw on
  bool released = false;
  bool crossed = false;  // he stepped over the line just now
  bool landed = false;
  bool operator==(const RunEvents&) const = default;
};

class ThrowRun {
 public:
  // The Space of the run-up has just been taken, in the frozen wind.
  ThrowRun(const ModelVersion& model, int wind_tenths, int top_percent);

  // One game tick; then the thrower's Space of that tick, if pressed.
  void Tick(bool press);
  // The thrower's Space, in the tick just done: the arc begins, or the spear
  // is let go.
  void Press();

  RunPhase phase() const { return phase_; }
  const Thrower& thrower() const { return thrower_; }
  double arc_deg() const;
  int arc_ticks() const { return arc_ticks_; }
  const std::optional<Flight>& flight() const { return flight_; }
  double release_x_m() const { return release_x_m_; }
  double release_speed_mps() const { return release_speed_mps_; }
  const RunEvents& events() const { return events_; }
  // Once Ended: the throw, with the inputs that give it.
  const Attempt& result() const { return result_; }

 private:
  // The arc begins, or the spear is let go.
  void Advance();
  void Run(bool accelerating);
  void SlowDown();
  void Crossing();
  void End(const Attempt& attempt);

  const ModelVersion& model_;
  ThrowInputs inputs_;
  RunPhase phase_ = RunPhase::RunUp;
  Thrower thrower_;
  int arc_ticks_ = 0;
  std::optional<Flight> flight_;
  double release_x_m_ = 0, release_speed_mps_ = 0;
  RunEvents events_;
  Attempt result_;
};

}  // namespace vartola::peli
