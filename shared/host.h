// What a back end gives the machine: the monitor, the keyboard, the clock and
// the console. The window (host/sdl) and the headless driver (host/headless)
// implement it; the programs never see it.
#pragma once

#include <string_view>

namespace vartola {

class KeyQueue;
class Screen;
struct ProgramInfo;

// Thrown by a back end to stop the running program from outside (the window
// was closed, a signal came, the driver's script ended).
struct HostStop {
  int exit_code = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  virtual void ProgramStarting(const ProgramInfo&, const Screen&) {}
  // A whole new frame was handed to the monitor. A real display waits here for
  // its next refresh, as a program waiting for the retrace would.
  virtual void Frame(const Screen& screen) = 0;
  // Before a key poll: bring new keys into the queue. Never waits for a key.
  virtual void BeforePoll(const Screen& screen, KeyQueue& keys) = 0;
  // Drops the keys that have come but are not in the queue yet.
  virtual void DiscardKeys() {}
  // After a key poll has taken its result.
  virtual void AfterPoll(const Screen&, KeyQueue&) {}
  // An empty counting loop of the program, of the given number of rounds.
  virtual void Pause(const Screen& screen, long rounds) = 0;
  virtual double SecondsSinceMidnight() = 0;
  // The monitor's refresh tick now under way (70 a second, counted from its
  // start, never going back): the ticks before it have ended, with all the
  // keys that arrived in them. The real time that a game keeps.
  virtual long long RefreshTicks() { return 0; }
  // The error report's text (code page 437), for the console.
  virtual void Console(std::string_view bytes) = 0;
  // PC-speaker sounds: queued one after another, never waited for. A back
  // end without sound drops them. Lengths are at least 1 ms.
  virtual void Tone(int /*hz*/, int /*ms*/) {}
  virtual void Noise(int /*ms*/) {}
  // The text output's beep (code 7).
  static constexpr int kBeep_hz = 800;
  static constexpr int kBeep_ms = 250;
  virtual void Beep() { Tone(kBeep_hz, kBeep_ms); }
  // The program has ended to the command line, the display back in text mode.
  virtual void ProgramEnded(const Screen&) {}

  // Events, for the driver's log.
  virtual void ErrorReported(std::string_view /*message*/) {}
  virtual void ReminderTaken() {}
};

}  // namespace vartola
