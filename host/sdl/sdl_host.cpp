#include "host/sdl/sdl_host.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <thread>

#include "host/local_clock.h"
#include "host/render.h"
#include "host/sdl/key_map.h"
#include "host/sdl/terminal_text.h"
#include "host/sdl/window_state.h"
#include "host/window_icon.h"
#include "shared/cp437.h"
#include "shared/keyboard.h"

namespace vartola {

namespace {

volatile std::sig_atomic_t g_stop_signal = 0;

extern "C" void OnStopSignal(int) {
  g_stop_signal = 1;
}

// Graphics at three times 320x240; smaller where the desktop is smaller.
constexpr int kWindowScale = 3;
constexpr int kShapeWidth = 320, kShapeHeight = 240;
// All the programs' windows are of one class, so a desktop shows one game.
constexpr const char* kWindowClass = "vartola";
constexpr int kIconSize = 48;

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// The display named by the environment, asked for by name: X when DISPLAY is
// set and WAYLAND_DISPLAY is not, so that a missing X server is told as that
// (and no other driver is tried, whose libraries print lines of their own).
void ChooseVideoDriver() {
  if (Set("SDL_VIDEODRIVER")) return;
  if (Set("WAYLAND_DISPLAY")) return;
  if (!Set("DISPLAY")) {
    throw std::runtime_error("no display to open the window on: DISPLAY is not set");
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

void StartSdl() {
  // The software renderer is plenty for these pictures and keeps the process
  // small; a GPU renderer costs tens of megabytes and a core's worth of threads.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // Our own handlers end the program in order (files closed) at its next call.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 1);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 1);
  ChooseVideoDriver();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (!Set("SDL_VIDEODRIVER") && !Set("WAYLAND_DISPLAY")) {
      throw std::runtime_error(
          std::string("no display to open the window on: no X server answers at DISPLAY=") +
          std::getenv("DISPLAY"));
    }
    throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
  }
  // Without a gamepad layer the keyboard still plays.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  // With no display SDL quietly picks a driver that shows nothing and has no
  // keyboard; a program there would wait for a key for ever. Only a driver
  // asked for by name is taken as meant.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (!std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
    SDL_Quit();
    throw std::runtime_error("no display to open the window on (is DISPLAY set?)");
  }
  // Only window and keyboard events are wanted.
  for (Uint32 type :
       {SDL_KEYUP, SDL_TEXTEDITING, SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP,
        SDL_MOUSEWHEEL, SDL_FINGERDOWN, SDL_FINGERUP, SDL_FINGERMOTION, SDL_DROPFILE, SDL_DROPTEXT,
        SDL_DROPBEGIN, SDL_DROPCOMPLETE}) {
    SDL_EventState(type, SDL_IGNORE);
  }
}

void SetIcon(SDL_Window* window) {
  std::vector<IconPixel> pixels = DrawIcon(kIconSize);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSize, kIconSize, 32,
                                                         kIconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// The state that the program before left the window in, taken out of the
// environment so that it reaches no further.
std::optional<WindowState> HandedState() {
  const char* text = std::getenv(kWindowStateVariable);
  std::optional<WindowState> state;
  if (text) state = ParseWindowState(text);
  unsetenv(kWindowStateVariable);
  return state;
}

int WindowScale() {
  SDL_Rect usable{};
  int scale = kWindowScale;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    while (scale > 1 && (kShapeWidth * scale > usable.w || kShapeHeight * scale > usable.h)) {
      --scale;
    }
  }
  return scale;
}

}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

SdlHost::SdlHost(std::string_view title) {
  const std::optional<WindowState> handed = HandedState();
  StartSdl();
  const int scale = WindowScale();
  windowed_ = {kShapeWidth * scale, kShapeHeight * scale};
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (handed) {
    windowed_ = {handed->width, handed->height};
    if (handed->full_screen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  window_ = SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, windowed_.width, windowed_.height, flags);
  if (!window_) {
    const std::string error = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error("cannot open the window: " + error);
  }
  try {
    picture_ = std::make_unique<WindowPicture>(window_);
  } catch (...) {
    SDL_DestroyWindow(window_);
    SDL_Quit();
    throw;
  }
  SetIcon(window_);
  SDL_StartTextInput();
  input_ = InputWait(window_);
  pixels_.resize(std::size_t(kTextPixelsWide) * kTextPixelsHigh);
}

SdlHost::~SdlHost() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  speaker_.Close();
  picture_.reset();
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

std::string SdlHost::StateForNext() const {
  WindowState state{windowed_.width, windowed_.height, FullScreen()};
  if (!state.full_screen) SDL_GetWindowSize(window_, &state.width, &state.height);
  return WindowStateText(state);
}

bool SdlHost::FullScreen() const {
  return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlHost::StartClock() {
  if (clock_started_) return;
  // The refreshes keep step with the game's ticks, which are counted on SDL's
  // clock (TickAt), a little after each tick begins: a program that goes on
  // at a refresh reads the tick that has just begun, not the one before.
  constexpr auto kAfterTick = std::chrono::milliseconds(2);
  clock_ = RefreshClock(Clock::now() - std::chrono::milliseconds(SDL_GetTicks()) + kAfterTick);
  clock_started_ = true;
}

void SdlHost::CheckStop() {
  if (stopping_ || !(quit_ || g_stop_signal)) return;
  stopping_ = true;
  // Stopped in the error report's key wait, the program has still failed.
  throw HostStop{error_reported_ ? 255 : 0};
}

void SdlHost::Frame(const Screen& screen) {
  // Once stopped, the program's way out (back to text mode) is not held up.
  if (stopping_) return;
  CheckStop();
  StartClock();
  busy_ = true;
  const bool waiting = polls_since_frame_ > 0 && !stirred_since_frame_;
  polls_since_frame_ = 0;
  stirred_since_frame_ = false;
  // The very first picture goes out at once: the monitor's clock starts with it.
  long long next = last_refresh_ < 0 ? 0 : clock_.RefreshAt(Clock::now()) + 1;
  if (last_refresh_ >= 0 && waiting && input_.CanWait() && !KeysWaiting() &&
      Unchanged(screen, BlinkOn(next)) && !Composing(screen)) {
    // The picture already shown, from a program that has only looked for
    // keys since its last frame (a key wait that redraws itself): nothing
    // changes but by a key, so it rests as such a key wait does, and goes on
    // at the refresh it wakes in.
    input_.WaitUntil(RestUntil(screen, next, true));
    next = std::max(last_refresh_, clock_.RefreshAt(Clock::now()));
    PumpEvents();
  } else {
    std::this_thread::sleep_until(clock_.TimeOf(next));
    if (input_.Ready() || MayHaveEvents(next)) PumpEvents();
  }
  CheckStop();
  Show(screen, next);
  last_refresh_ = next;
}

void SdlHost::BeforePoll(const Screen& screen, KeyQueue& keys) {
  if (stopping_) return;
  StartClock();
  auto now = Clock::now();
  bool input = true;
  if (polled_empty_ && now - last_empty_poll_ < kPollYield) {
    // A busy key wait: give the processor away until input comes, but for no
    // longer than the yield and not past the next refresh. When the picture
    // waits for nothing new, nothing can show sooner than that refresh: rest
    // (RestUntil), where input can wake us.
    const long long next = clock_.RefreshAt(now) + 1;
    if (MayHaveEvents(next - 1)) PumpEvents();
    const bool rest = input_.CanWait() && Unchanged(screen, BlinkOn(next)) && !Composing(screen);
    if (KeysWaiting() || quit_) {
      input = false;
    } else {
      input = input_.WaitUntil(rest ? RestUntil(screen, next, !busy_)
                                    : std::min(now + kPollYield, clock_.TimeOf(next)));
    }
    now = Clock::now();
  } else {
    input = input_.Ready();
  }
  if (input || MayHaveEvents(clock_.RefreshAt(now))) PumpEvents();
  TakeKeys(keys);
  CheckStop();
  RefreshIfDue(screen, now);
  polled_empty_ = keys.empty();
  if (polled_empty_) last_empty_poll_ = now;
  busy_ = false;
  ++polls_since_frame_;
  if (!polled_empty_) stirred_since_frame_ = true;
}

RefreshClock::Clock::time_point SdlHost::RestUntil(const Screen& screen, long long next,
                                                   bool only_polled) const {
  // A program that did more than poll (a frame, a pause, a look at the
  // clock, a sound) may change the picture at any refresh. A gamepad is only
  // heard by pumping.
  if (!only_polled || !pads_.empty()) return clock_.TimeOf(next);
  // One that only polls changes nothing but by a key: it rests until input,
  // the next blink of the text screen, or a look now and then for gamepads
  // plugged in.
  long long until = next - 1 + kIdleRefreshes;
  if (screen.mode() == Mode::Text && AnyBlinking(screen)) {
    constexpr long long kPhase = kBlinkRefreshes / 2;
    until = std::min(until, (next + kPhase - 1) / kPhase * kPhase);
  }
  return clock_.TimeOf(until);
}

void SdlHost::DiscardKeys() {
  if (stopping_) return;
  PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  SDL_FlushEvent(SDL_CONTROLLERBUTTONDOWN);
}

void SdlHost::Pause(const Screen& screen, long rounds) {
  if (stopping_) return;
  Stir();
  CheckStop();
  StartClock();
  const auto end = Clock::now() + std::max(rounds, 0L) * kPauseRound;
  for (auto now = Clock::now();; now = Clock::now()) {
    PumpEvents();
    CheckStop();
    RefreshIfDue(screen, now);
    if (now >= end) break;
    std::this_thread::sleep_until(std::min(end, clock_.TimeOf(clock_.RefreshAt(now) + 1)));
  }
}

double SdlHost::SecondsSinceMidnight() {
  CheckStop();
  Stir();
  return LocalSecondsSinceMidnight();
}

void SdlHost::Console(std::string_view bytes) {
  Stir();
  const std::string out = TerminalTextFromCp437(bytes);
  std::fwrite(out.data(), 1, out.size(), stderr);
  std::fflush(stderr);
}

void SdlHost::ProgramEnded(const Screen& screen) {
  if (!error_reported_) closing_text_ = TerminalText(screen);
}

bool SdlHost::MayHaveEvents(long long refresh) const {
  // A gamepad's news come through SDL's own polling, not the window's socket.
  return !input_.CanWait() || !pads_.empty() || picture_->presents() != presents_pumped_ ||
         refresh >= next_pump_;
}

bool SdlHost::KeysWaiting() const {
  return SDL_HasEvents(SDL_KEYDOWN, SDL_TEXTINPUT) || SDL_HasEvent(SDL_CONTROLLERBUTTONDOWN);
}

void SdlHost::PumpEvents() {
  presents_pumped_ = picture_->presents();
  next_pump_ = clock_.RefreshAt(Clock::now()) + kPumpRefreshes;
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_SYSWMEVENT) > 0) {
    if (event.type == SDL_QUIT) quit_ = true;
    if (event.type != SDL_WINDOWEVENT) continue;
    switch (event.window.event) {
      case SDL_WINDOWEVENT_CLOSE:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESTORED:
        repaint_ = true;
        break;
      default:
        break;
    }
  }
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERDEVICEADDED,
                        SDL_CONTROLLERDEVICEREMOVED) > 0) {
    PlugPad(event);
  }
  // Whatever else SDL reports is of no use here; a gamepad's button presses
  // wait with the keys for the next poll.
  SDL_FlushEvents(SDL_KEYMAPCHANGED, SDL_CONTROLLERBUTTONDOWN - 1);
  SDL_FlushEvents(SDL_CONTROLLERBUTTONDOWN + 1, SDL_LASTEVENT);
  if (repaint_) {
    picture_->Repaint();
    repaint_ = false;
  }
}

void SdlHost::PlugPad(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
      pads_.push_back(pad);
    }
    return;
  }
  // Removed: `which` is the instance id of the gamepad that went.
  const auto gone = std::find_if(pads_.begin(), pads_.end(), [&](SDL_GameController* pad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.cdevice.which;
  });
  if (gone == pads_.end()) return;
  SDL_GameControllerClose(*gone);
  pads_.erase(gone);
}

void SdlHost::TakeKeys(KeyQueue& keys) {
  // Keys and a gamepad's buttons in the order they came; nothing else of
  // that range is left after a pump.
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_CONTROLLERBUTTONDOWN) > 0) {
    HandleKey(event, keys);
  }
}

void SdlHost::HandleKey(const SDL_Event& event, KeyQueue& keys) {
  if (event.type == SDL_CONTROLLERBUTTONDOWN) {
    const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
    if (const auto k = KeyFromButton(button)) keys.Push(*k, TickOf(event.cbutton.timestamp));
    return;
  }
  if (event.type == SDL_TEXTINPUT) {
    // SDL sends a key's text after its key event, which alone says whether
    // the key was held down.
    PushText(event.text.text, keys, TickOf(event.text.timestamp), held_key_text_);
    held_key_text_ = false;
    return;
  }
  if (event.type != SDL_KEYDOWN) return;
  held_key_text_ = event.key.repeat != 0;
  const SDL_Keysym& key = event.key.keysym;
  if (key.scancode == SDL_SCANCODE_RETURN && (key.mod & KMOD_ALT)) {
    if (!event.key.repeat) ToggleFullScreen();
    return;
  }
  if (const auto k = KeyFromEvent(key)) {
    keys.Push(*k, TickOf(event.key.timestamp), event.key.repeat != 0);
  }
}

long long SdlHost::TickOf(Uint32 event_ms) {
  // SDL stamps an event when it takes it in, by the clock the ticks are
  // counted on, so the tick never lies ahead of RefreshTicks. Past 49 days
  // the stamp wraps round and a key falls to the tick then under way.
  return TickAt(event_ms);
}

long long SdlHost::RefreshTicks() {
  StartClock();
  // The only call of SDL_GetTicks64: the tests' window recorder learns the
  // ticks the game was told from it.
  return TickAt(SDL_GetTicks64());
}

void SdlHost::ToggleFullScreen() {
  const bool full = FullScreen();
  if (!full) SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  repaint_ = true;
  next_pump_ = 0;  // it waited for the X server, whose news Xlib now holds
}

void SdlHost::RefreshIfDue(const Screen& screen, Clock::time_point now) {
  const long long refresh = clock_.RefreshAt(now);
  if (refresh <= last_refresh_) return;
  Show(screen, refresh);
  last_refresh_ = refresh;
}

void SdlHost::Show(const Screen& screen, long long refresh) {
  const bool blink_on = BlinkOn(refresh);
  if (Unchanged(screen, blink_on)) return;
  Remember(screen, blink_on);

  const PictureSize size = ShownSize(screen);
  pixels_.resize(std::size_t(size.width) * std::size_t(size.height));
  RenderScreen(screen, pixels_, blink_on);
  picture_->Show(pixels_, size.width, size.height);
}

bool SdlHost::Composing(const Screen& screen) {
  if (screen.mode() != Mode::Graphics || screen.active_page() == screen.visible_page()) {
    hidden_page_at_poll_ = -1;
    return false;
  }
  const int active = screen.active_page();
  const std::uint64_t stamp = screen.page_stamp(active);
  if (hidden_page_at_poll_ == active && stamp == hidden_stamp_at_poll_) return false;
  // Drawn on; but a key wait that redraws its picture draws the same again.
  const bool drawn = hidden_page_at_poll_ != active || screen.page(active) != hidden_at_poll_;
  if (drawn) hidden_at_poll_ = screen.page(active);
  hidden_stamp_at_poll_ = stamp;
  hidden_page_at_poll_ = active;
  return drawn;
}

bool SdlHost::Unchanged(const Screen& screen, bool blink_on) {
  if (!shown_.valid || shown_.mode != screen.mode()) return false;
  for (int c = 0; c < 16; ++c) {
    if (shown_.colours[c] != screen.ShownColour(c)) return false;
  }
  if (screen.mode() == Mode::Graphics) {
    const int visible = screen.visible_page();
    const std::uint64_t stamp = screen.page_stamp(visible);
    if (shown_.page == visible && shown_.page_stamp == stamp) return true;
    // Drawn on since: the same picture drawn again (a key wait that redraws
    // itself) is still unchanged.
    if (shown_.pixels != screen.visible()) return false;
    shown_.page = visible;
    shown_.page_stamp = stamp;
    return true;
  }
  if (shown_.text != screen.text()) return false;
  if (blink_on == shown_.blink_on) return true;
  // The blink phase matters only where something blinks.
  return !AnyBlinking(screen);
}

bool SdlHost::AnyBlinking(const Screen& screen) {
  return std::any_of(screen.text().begin(), screen.text().end(),
                     [](const Cell& cell) { return cell.attr & 0x80; });
}

void SdlHost::Remember(const Screen& screen, bool blink_on) {
  shown_.valid = true;
  shown_.mode = screen.mode();
  shown_.blink_on = blink_on;
  for (int c = 0; c < 16; ++c) shown_.colours[c] = screen.ShownColour(c);
  if (screen.mode() == Mode::Graphics) {
    shown_.page = screen.visible_page();
    shown_.page_stamp = screen.page_stamp(screen.visible_page());
    shown_.pixels = screen.visible();
  } else {
    shown_.text = screen.text();
  }
}

}  // namespace vartola
