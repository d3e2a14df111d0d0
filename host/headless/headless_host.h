// The headless back end: no window and no pacing. A key script feeds the
// keyboard and takes snapshots at the polls and frames it waits for; every
// poll and every frame is one step, and the run stops after the last allowed.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

#include "host/headless/key_script.h"
#include "shared/host.h"
#include "shared/keyboard.h"

namespace vartola {

class HeadlessHost : public Host {
 public:
  static constexpr int kStoppedExitCode = 3;

  HeadlessHost(std::vector<ScriptCommand> script, std::filesystem::path snaps_dir, long max_steps,
               std::ostream& log);

  void ProgramStarting(const ProgramInfo& program, const Screen& screen) override;
  void Frame(const Screen& screen) override;
  void BeforePoll(const Screen& screen, KeyQueue& keys) override;
  void AfterPoll(const Screen& screen, KeyQueue& keys) override;
  void DiscardKeys() override { pending_.clear(); }
  void Pause(const Screen&, long) override {}
  double SecondsSinceMidnight() override;
  // No pacing: one tick a frame, and the tick after a frame is over at once,
  // with the keys scripted after that frame in it.
  long long RefreshTicks() override { return frames_ + 1; }
  void Console(std::string_view bytes) override;
  void Tone(int hz, int ms) override;
  void Noise(int ms) override;
  void ErrorReported(std::string_view message) override;
  void ReminderTaken() override;

  // A clock that starts at the given hundredths since midnight and advances
  // 1/70 s a frame, so that a run is the same run every time.
  void SetClock(long start_centis) { clock_start_centis_ = start_centis; }

  long steps() const { return steps_; }
  long frames() const { return frames_; }
  long polls() const { return polls_; }

 private:
  void Step(const Screen& screen, ScriptCommand::Kind kind);
  // Carries out commands up to the next wait.
  void RunScript(const Screen& screen);

  std::vector<ScriptCommand> script_;
  std::size_t next_ = 0;
  long waiting_ = 0;  // polls or frames still to go in the current wait
  ScriptCommand::Kind wait_kind_ = ScriptCommand::Kind::Polls;
  std::vector<Key> pending_;
  std::filesystem::path snaps_dir_;
  long max_steps_;
  long steps_ = 0, frames_ = 0, polls_ = 0;
  std::optional<long> clock_start_centis_;
  std::ostream& log_;
};

}  // namespace vartola
