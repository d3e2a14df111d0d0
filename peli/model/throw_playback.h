// One throw played tick by tick: a run of the model whose thrower's Spaces
// fall where the throw's inputs put them (the arc's at run-up tick n1, the
// release at arc tick n2), or as they are pressed. The competition throws
// every throw through one, and ThrowAgain, the tests and a replay of a code
// play one from its inputs, so the same inputs give the same ticks.
#pragma once

#include <optional>
#include <vector>

#include "peli/model/throw_inputs.h"
#include "peli/model/throw_run.h"

namespace vartola::peli {

// The state of a throw after one of its ticks.
struct ThrowTick {
  int tick = 0;  // since the run-up's Space: 0 is that tick itself
  RunPhase phase = RunPhase::RunUp;
  bool space = false;  // the thrower's Space moved the throw on in this tick
  double thrower_x_m = 0, thrower_speed_mps = 0;
  bool over_line = false;
  double arc_deg = 0;          // the arc's angle: growing in the arc, as it was let go after
  std::optional<Spear> spear;  // from the release: in the air, then where it came down
  std::optional<Landing> landing;
  RunEvents events;
  std::optional<Attempt> result;  // once the throw is decided
  bool operator==(const ThrowTick&) const = default;
};

ThrowOutcome OutcomeOf(const Attempt& attempt);

class ThrowPlayback {
 public:
  // The throw those inputs give; none for a version not kept or a field out
  // of range. Any Space due at once (n1 or n2 of 0) falls in tick 0.
  static std::optional<ThrowPlayback> Of(const ThrowInputs& inputs);
  ThrowPlayback(const ModelVersion& model, const ThrowInputs& inputs);
  // A throw whose Spaces come as they are pressed: the run-up's Space has
  // just been taken, in the frozen wind.
  ThrowPlayback(const ModelVersion& model, int wind_tenths, int top_percent);

  // One game tick: the motion, then the thrower's Space when it falls in it
  // (by the inputs; press, for a throw without them). After the throw is
  // decided he slows down and stops.
  void Step(bool press = false);

  const ThrowRun& run() const { return run_; }
  int ticks() const { return ticks_; }
  bool ended() const { return run_.phase() == RunPhase::Ended; }
  // Once ended.
  ThrowOutcome outcome() const { return OutcomeOf(run_.result()); }
  ThrowTick State() const;

 private:
  // Whether the inputs put a Space here, after the tick's motion.
  bool Due() const;
  void PressDue();

  ThrowRun run_;
  std::optional<ThrowInputs> inputs_;
  int ticks_ = 0;
};

// Every tick of the throw those inputs give, from tick 0 until it is decided
// and then after_ticks more while he stops; none as for ThrowPlayback::Of.
std::optional<std::vector<ThrowTick>> PlayThrow(const ThrowInputs& inputs, int after_ticks = 0);

// Whether a throw with those inputs presses Space in the tick that comes next
// of that run: for driving a competition with a throw's keys.
bool SpaceFallsNext(const ThrowRun& run, const ThrowInputs& inputs);

}  // namespace vartola::peli
