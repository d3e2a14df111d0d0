// Waiting for input without pumping SDL's events: under X11 the window's
// events all come through one socket, so a key wait can sleep on it and pump
// only when something has arrived. Elsewhere nothing can be waited on and
// every poll pumps.
#pragma once

#include <SDL.h>

#include <chrono>

namespace vartola {

class InputWait {
 public:
  InputWait() = default;
  explicit InputWait(SDL_Window* window);

  // Whether a wait can be woken by input (otherwise it sleeps its time out).
  bool CanWait() const { return fd_ >= 0; }
  // Whether input may have arrived (always true where it cannot be told).
  bool Ready() const;
  // Sleeps until the deadline or until input arrives; whether it may have.
  bool WaitUntil(std::chrono::steady_clock::time_point deadline) const;

 private:
  int fd_ = -1;
};

}  // namespace vartola
