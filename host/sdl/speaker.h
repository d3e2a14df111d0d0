// The real display's PC speaker: tones and noise bursts queued, in the order
// they come, on an SDL audio device that plays them while the program goes
// on. With no audio device it is silent.
//
// The device is opened at the first sound (a program that makes none never
// has one), on a thread of its own: a sound server that is slow to answer, or
// ALSA giving up on a machine without a sound card (a tenth of a second),
// never holds up the program. Sounds made while it opens wait for it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <mutex>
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

  // Starts opening the default audio device, without a word on stderr (the
  // first sound does it too). SDL's dummy driver, which would only throw the
  // sound away, is taken as none.
  void Open();
  // Waits until the opening has settled; whether a device is open.
  bool WaitOpen();
  // Ends the sound for good; what is still queued is cut off.
  void Close();

  void Tone(int hz, int ms);
  void Noise(int ms);
  // How much of what was queued is still to be played.
  int queued_ms();

 private:
  // Silent: there is no device, or it has been closed for good.
  enum class State : std::uint8_t { Unopened, Opening, Open, Silent };

  void StartOpening();  // with the lock held
  void OpenDevice();
  void JoinOpener();
  void Queue(std::vector<std::int16_t> samples);
  int QueuedLocked() const;
  // How much of a sound of this length is to be heard (0: none of it).
  int Room(int ms);

  std::mutex mutex_;
  State state_ = State::Unopened;
  SDL_AudioDeviceID device_ = 0;
  std::vector<std::int16_t> waiting_;  // made while the device was opening
  SDL_Thread* opener_ = nullptr;
  NoiseSource noise_;
};

}  // namespace vartola
