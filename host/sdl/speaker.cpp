#include "host/sdl/speaker.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace vartola {

namespace {

// Samples of one device buffer: short enough for a step to sound on its
// stride, long enough that the audio thread wakes seldom.
constexpr Uint16 kBufferSamples = 1024;

// Sends stderr to /dev/null while it lives. ALSA prints its complaints there
// when there is no sound card, and SDL's disk driver announces itself; a game
// started from a terminal should show neither.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

bool Speaker::Open() {
  if (device_) return true;
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = kSpeakerSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  // No callback: the sounds are queued, and SDL converts to what the device takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!device_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Speaker::Close() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

int Speaker::queued_ms() const {
  if (!device_) return 0;
  const Uint32 bytes = SDL_GetQueuedAudioSize(device_);
  return static_cast<int>(bytes / sizeof(std::int16_t) * 1000 / kSpeakerSampleRate);
}

int Speaker::Room(int ms) const {
  return std::max(0, std::min(ms, kMostQueued_ms - queued_ms()));
}

void Speaker::Tone(int hz, int ms) {
  if (device_) Queue(SquareTone(hz, Room(ms)));
}

void Speaker::Noise(int ms) {
  if (device_) Queue(noise_.Burst(Room(ms)));
}

void Speaker::Queue(const std::vector<std::int16_t>& samples) {
  if (samples.empty()) return;
  // A sound that cannot be queued is simply not heard.
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(samples[0])));
}

}  // namespace vartola
