// The real display's PC speaker: tones and noise bursts queued, in the order
// they come, on an SDL audio device that plays them while the program goes
// on. With no audio device it is silent.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/sdl/speaker_wave.h"

namespace vartola {

class Speaker {
 public:
  // At most this much sound waits to be played; a sound beyond it is cut
  // short, so that the sounds never fall far behind the picture.
  static constexpr int kMostQueued_ms = 1000;

  Speaker() = default;
  ~Speaker() { Close(); }
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Opens the default audio device without a word on stderr. False when there
  // is none: the speaker stays silent.
  bool Open();
  void Close();
  bool is_open() const { return device_ != 0; }

  void Tone(int hz, int ms);
  void Noise(int ms);
  // How much of what was queued is still to be played.
  int queued_ms() const;

 private:
  void Queue(const std::vector<std::int16_t>& samples);
  int Room(int ms) const;

  SDL_AudioDeviceID device_ = 0;
  NoiseSource noise_;
};

}  // namespace vartola
