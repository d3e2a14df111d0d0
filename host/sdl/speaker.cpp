#include "host/sdl/speaker.h"

#include <dlfcn.h>

#include <algorithm>
#include <string_view>

namespace vartola {

namespace {

// Samples of one device buffer: short enough for a step to sound on its
// stride, long enough that the audio thread wakes seldom.
constexpr Uint16 kBufferSamples = 1024;

extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// A game started from a terminal should not fill it with the sound system's
// complaints: ALSA prints a missing sound card to stderr through an error
// handler of its own, which is replaced before SDL loads the library (SDL
// gets the same copy); SDL's disk driver announces itself in its log.
void QuietAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;  // no ALSA, no ALSA messages; the library stays loaded
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(IgnoreAlsaError);
  }
}

}  // namespace

void Speaker::Open() {
  std::lock_guard lock(mutex_);
  StartOpening();
}

void Speaker::StartOpening() {
  if (state_ != State::Unopened) return;
  SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_NUM_LOG_PRIORITIES);
  state_ = State::Opening;
  // An SDL thread, not a std::thread: SDL frees its per-thread error text
  // only for threads of its own.
  opener_ = SDL_CreateThread(
      [](void* speaker) {
        static_cast<Speaker*>(speaker)->OpenDevice();
        return 0;
      },
      "speaker-open", this);
  if (!opener_) state_ = State::Silent;  // no thread: no sound
}

void Speaker::OpenDevice() {
  QuietAlsa();
  SDL_AudioDeviceID device = 0;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (std::string_view(SDL_GetCurrentAudioDriver()) != "dummy") {
      SDL_AudioSpec want{};
      want.freq = kSpeakerSampleRate;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = kBufferSamples;
      // No callback: the sounds are queued, and SDL converts to what the device takes.
      device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    }
    // Without a device the subsystem goes at once; that can take a while
    // (ALSA's device watch), which is why this is a thread of its own.
    if (!device) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  std::lock_guard lock(mutex_);
  device_ = device;
  if (!device_) {
    state_ = State::Silent;
    waiting_ = {};
    return;
  }
  state_ = State::Open;
  if (!waiting_.empty()) {
    SDL_QueueAudio(device_, waiting_.data(), Uint32(waiting_.size() * sizeof(waiting_[0])));
    waiting_ = {};
  }
  SDL_PauseAudioDevice(device_, 0);
}

void Speaker::JoinOpener() {
  if (opener_) SDL_WaitThread(opener_, nullptr);
  opener_ = nullptr;
}

bool Speaker::WaitOpen() {
  JoinOpener();
  std::lock_guard lock(mutex_);
  return state_ == State::Open;
}

void Speaker::Close() {
  JoinOpener();
  std::lock_guard lock(mutex_);
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
  }
  waiting_ = {};
  state_ = State::Silent;
}

int Speaker::QueuedLocked() const {
  std::size_t samples = waiting_.size();
  if (device_) samples += SDL_GetQueuedAudioSize(device_) / sizeof(std::int16_t);
  return static_cast<int>(samples * 1000 / kSpeakerSampleRate);
}

int Speaker::queued_ms() {
  std::lock_guard lock(mutex_);
  return QueuedLocked();
}

int Speaker::Room(int ms) {
  std::lock_guard lock(mutex_);
  StartOpening();
  if (state_ == State::Silent) return 0;
  return std::max(0, std::min(ms, kMostQueued_ms - QueuedLocked()));
}

void Speaker::Tone(int hz, int ms) {
  if (const int room = Room(ms)) Queue(SquareTone(hz, room));
}

void Speaker::Noise(int ms) {
  if (const int room = Room(ms)) Queue(noise_.Burst(room));
}

void Speaker::Queue(std::vector<std::int16_t> samples) {
  if (samples.empty()) return;
  std::lock_guard lock(mutex_);
  if (state_ == State::Opening) {
    waiting_.insert(waiting_.end(), samples.begin(), samples.end());
  } else if (state_ == State::Open) {
    // A sound that cannot be queued is simply not heard.
    SDL_QueueAudio(device_, samples.data(), Uint32(samples.size() * sizeof(samples[0])));
  }
}

}  // namespace vartola
