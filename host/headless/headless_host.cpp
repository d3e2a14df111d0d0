/*
 * Plays a scripted run in place of a person at a window. Commands are carried out at once until a
 * polls or frames command sets a wait, which each poll or frame of that kind then counts down.
 * Scripted keys gather in pending_ and reach the program's queue at its next poll. Starts, sounds,
 * errors and stops go to the log, and a thrown HostStop ends the run.
 */
#include "host/headless/headless_host.h"

#include <iostream>

#include "host/headless/snapshot.h"
#include "host/local_clock.h"
#include "shared/cp437.h"
#include "shared/machine.h"

namespace vartola {

HeadlessHost::HeadlessHost(std::vector<ScriptCommand> script, std::filesystem::path snaps_dir,
                           long max_steps, std::ostream& log)
    : script_(std::move(script)),
      snaps_dir_(std::move(snaps_dir)),
      max_steps_(max_steps),
      log_(log) {}

void HeadlessHost::ProgramStarting(const ProgramInfo& program, const Screen& screen) {
  log_ << "start " << program.name << std::endl;
  // A wait still running when another program starts is kept, and the script goes on only when it
  // is over.
  if (waiting_ == 0) RunScript(screen);
}

void HeadlessHost::RunScript(const Screen& screen) {
  // A count of 0 sets no wait, so the loop goes straight on to the next command.
  while (waiting_ == 0 && next_ < script_.size()) {
    const ScriptCommand& command = script_[next_++];
    switch (command.kind) {
      case ScriptCommand::Kind::Keys:
        pending_.insert(pending_.end(), command.keys.begin(), command.keys.end());
        break;
      case ScriptCommand::Kind::Polls:
      case ScriptCommand::Kind::Frames:
        wait_kind_ = command.kind;
        waiting_ = command.count;
        break;
      case ScriptCommand::Kind::Snap:
        WriteSnapshot(screen, snaps_dir_ / command.name);
        break;
      case ScriptCommand::Kind::End:
        log_ << "stopped end" << std::endl;
        throw HostStop{kStoppedExitCode};
    }
  }
}

void HeadlessHost::Step(const Screen& screen, ScriptCommand::Kind kind) {
  ++steps_;
  // Only the kind waited for counts: after "frames 2", polls in between do not shorten the wait.
  // The script goes on before the limit is checked, so a snapshot due at the last allowed step is
  // still written.
  if (waiting_ > 0 && wait_kind_ == kind && --waiting_ == 0) RunScript(screen);
  if (steps_ >= max_steps_) {
    log_ << "stopped steps" << std::endl;
    throw HostStop{kStoppedExitCode};
  }
}

void HeadlessHost::Frame(const Screen& screen) {
  ++frames_;
  Step(screen, ScriptCommand::Kind::Frames);
}

void HeadlessHost::BeforePoll(const Screen&, KeyQueue& keys) {
  // Keys that the script has reached enter the queue; past 15 they are lost.
  // They arrive in the tick now under way: the one after the frame they were
  // scripted after.
  for (const Key& key : pending_) keys.Push(key, RefreshTicks() - 1);
  pending_.clear();
}

void HeadlessHost::AfterPoll(const Screen& screen, KeyQueue&) {
  ++polls_;
  Step(screen, ScriptCommand::Kind::Polls);
}

double HeadlessHost::SecondsSinceMidnight() {
  if (clock_start_centis_) {
    constexpr long kCentisPerDay = 24L * 60 * 60 * 100;
    // Whole hundredths, 10/7 a frame: 7 frames give 10 and 70 frames give 100, one second. The
    // remainder takes the clock back to 0 at midnight.
    const long centis = (*clock_start_centis_ + 10 * frames_ / 7) % kCentisPerDay;
    return static_cast<double>(centis) / 100.0;
  }
  return LocalSecondsSinceMidnight();
}

void HeadlessHost::Console(std::string_view bytes) {
  std::cerr << TerminalTextFromCp437(bytes) << std::flush;
}

void HeadlessHost::Tone(int hz, int ms) {
  log_ << "tone " << hz << ' ' << ms << std::endl;
}

void HeadlessHost::Noise(int ms) {
  log_ << "noise " << ms << std::endl;
}

void HeadlessHost::ErrorReported(std::string_view message) {
  log_ << "error " << message << std::endl;
}

void HeadlessHost::ReminderTaken() {
  log_ << "reminder" << std::endl;
}

}  // namespace vartola
