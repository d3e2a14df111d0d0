// The real display: the machine's monitor, keyboard, clock and console in an
// SDL window. The only place that knows SDL.
//
// The monitor refreshes 70 times a second on its own clock (RefreshClock). A
// whole new frame (Frame) waits for the next refresh and is shown there; at any
// other host call the picture is refreshed when a refresh has come round since
// the last one, so drawing straight onto the visible page shows up at the next
// refresh. The window is only redrawn when the picture has changed, and a key
// wait that has nothing new to show rests until the next refresh or input;
// one that only polls (no frame, pause, clock or sound between its polls)
// rests until input or the next blink of the text screen, which keeps it
// cheap. Keys enter the program's queue only at its polls; until
// then they wait in SDL's own queue. A gamepad's buttons are keys too; gamepads
// are opened as SDL finds them, before the start or later.
#pragma once

#include <SDL.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/sdl/input_wait.h"
#include "host/sdl/refresh_clock.h"
#include "host/sdl/speaker.h"
#include "host/sdl/window_picture.h"
#include "shared/host.h"
#include "shared/screen.h"

namespace vartola {

class SdlHost final : public Host {
 public:
  // Opens the window; throws std::runtime_error when that is not possible.
  explicit SdlHost(std::string_view title);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  void Frame(const Screen& screen) override;
  void BeforePoll(const Screen& screen, KeyQueue& keys) override;
  void DiscardKeys() override;
  void Pause(const Screen& screen, long rounds) override;
  double SecondsSinceMidnight() override;
  long long RefreshTicks() override;
  void Console(std::string_view bytes) override;
  void Tone(int hz, int ms) override {
    Stir();
    speaker_.Tone(hz, ms);
  }
  void Noise(int ms) override {
    Stir();
    speaker_.Noise(ms);
  }
  void ErrorReported(std::string_view) override { error_reported_ = true; }
  void ProgramEnded(const Screen& screen) override;

  // What the program left on its text screen when it ended, for the terminal
  // (nothing after an error report: that went to stderr already).
  const std::string& closing_text() const { return closing_text_; }

  // Puts the screen's picture into the window at once, unpaced (benchmarks).
  void ShowNow(const Screen& screen) { Show(screen, ++last_refresh_); }

  // How many pictures have been put in the window (for tests).
  long presents() const { return picture_->presents(); }
  // How many gamepads are open (for tests).
  int gamepads() const { return int(pads_.size()); }

  // The window's size and full screen, for the next program of the game
  // (WindowStateText).
  std::string StateForNext() const;

  // A pause round of the programs' empty counting loops takes this long.
  static constexpr std::chrono::microseconds kPauseRound{5};
  // A poll this soon after one that found no key may yield the processor.
  static constexpr std::chrono::milliseconds kPollYield{1};
  // SDL is pumped at least every this many refreshes, input or not.
  static constexpr long long kPumpRefreshes = 7;
  // Blinking characters are shown for half of this many refreshes.
  static constexpr long long kBlinkRefreshes = 32;
  // A key wait that only polls wakes at least this often (half a second), to
  // find gamepads plugged in.
  static constexpr long long kIdleRefreshes = 35;

 private:
  using Clock = RefreshClock::Clock;

  // What the picture was last made from.
  struct Shown {
    bool valid = false;
    Mode mode = Mode::Text;
    bool blink_on = true;
    std::array<Rgb, 16> colours{};
    int page = -1;
    std::uint64_t page_stamp = 0;
    Screen::Page pixels{};  // for a page drawn again: whether it is the same
    Screen::TextPage text{};
  };

  // The monitor's clock starts at the program's first call on the display.
  void StartClock();
  void CheckStop();
  // Brings SDL's events in and handles the window's; keys stay queued in SDL.
  void PumpEvents();
  // Whether SDL may hold events that the X socket no longer shows: sending a
  // picture or going to full screen waits for the X server and so reads what
  // it sent meanwhile, keys too, into Xlib's queue. Pumped now and then anyway.
  bool MayHaveEvents(long long refresh) const;
  bool KeysWaiting() const;
  void TakeKeys(KeyQueue& keys);
  void PlugPad(const SDL_Event& event);
  bool FullScreen() const;
  void HandleKey(const SDL_Event& event, KeyQueue& keys);
  // The refresh tick in which an event of that SDL time came.
  static long long TickOf(Uint32 event_ms);
  // The game's refresh ticks, counted on SDL's millisecond clock (which
  // stamps the events) from its start: the tick under way at that time.
  static long long TickAt(Uint64 sdl_ms) {
    return static_cast<long long>(sdl_ms) * RefreshClock::kRefreshHz / 1000;
  }
  void RefreshIfDue(const Screen& screen, Clock::time_point now);
  void Show(const Screen& screen, long long refresh);
  static bool BlinkOn(long long refresh) { return refresh % kBlinkRefreshes < kBlinkRefreshes / 2; }
  // Whether the window shows the screen's picture already (by the pages'
  // stamps; a page drawn again is compared).
  bool Unchanged(const Screen& screen, bool blink_on);
  static bool AnyBlinking(const Screen& screen);
  // Until when a key wait with nothing new to show may rest; only_polled:
  // the program has done nothing but look for keys.
  Clock::time_point RestUntil(const Screen& screen, long long next, bool only_polled) const;
  // The program did something that a key wait does not: the clock, a pause,
  // a sound, the console.
  void Stir() {
    busy_ = true;
    stirred_since_frame_ = true;
  }
  void Remember(const Screen& screen, bool blink_on);
  // Whether the program has drawn on a hidden page since the last poll: a
  // frame being put together, whose loop must not be held to the refresh.
  bool Composing(const Screen& screen);
  void ToggleFullScreen();

  SDL_Window* window_ = nullptr;
  struct {
    int width = 0, height = 0;
  } windowed_;  // the size in a window, kept while full screen
  std::vector<SDL_GameController*> pads_;
  std::unique_ptr<WindowPicture> picture_;
  std::vector<std::uint32_t> pixels_;
  Shown shown_;
  // The active page as the last poll left it, by its stamp, and its pixels
  // for a page drawn again.
  int hidden_page_at_poll_ = -1;
  std::uint64_t hidden_stamp_at_poll_ = 0;
  Screen::Page hidden_at_poll_{};
  bool repaint_ = false;  // the window lost its picture (exposed, resized)

  InputWait input_;
  Speaker speaker_;
  RefreshClock clock_;
  bool clock_started_ = false;
  long long last_refresh_ = -1;
  bool polled_empty_ = false;
  bool busy_ = true;  // the program did more than poll since its last poll
  // Since the last frame: the polls, and whether any found a key or the
  // program did more than poll.
  long polls_since_frame_ = 0;
  bool stirred_since_frame_ = false;
  long presents_pumped_ = 0;  // pictures sent when SDL was last pumped
  long long next_pump_ = 0;   // the refresh at which SDL is pumped in any case
  Clock::time_point last_empty_poll_{};

  bool error_reported_ = false;
  // Whether the key event before the next text came from a key held down.
  bool held_key_text_ = false;
  std::string closing_text_;

  bool quit_ = false;      // the window was closed
  bool stopping_ = false;  // HostStop has been thrown; the program is ending
};

// SIGINT and SIGTERM end the running program at its next host call.
void InstallStopSignals();

}  // namespace vartola
