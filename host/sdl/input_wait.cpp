/*
 * Waits on the X11 connection's socket where there is one; without it, input is always taken as
 * possible.
 */
#include "host/sdl/input_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <thread>

namespace vartola {

InputWait::InputWait([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL reads this version to learn the layout of info, so it is set before the call.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    fd_ = ConnectionNumber(info.info.x11.display);
  }
#endif
}

bool InputWait::Ready() const {
  if (fd_ < 0) return true;
  pollfd p{fd_, POLLIN, 0};
  // An error (-1) also counts as possible input.
  return ::poll(&p, 1, 0) != 0;
}

bool InputWait::WaitUntil(std::chrono::steady_clock::time_point deadline) const {
  const auto left = deadline - std::chrono::steady_clock::now();
  if (fd_ < 0) {
    std::this_thread::sleep_for(left);
    return true;
  }
  // A deadline already past gives 0, as ppoll refuses a negative timeout.
  const auto ns =
      std::max<long long>(0, std::chrono::duration_cast<std::chrono::nanoseconds>(left).count());
  const timespec timeout{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
  pollfd p{fd_, POLLIN, 0};
  return ::ppoll(&p, 1, &timeout, nullptr) != 0;
}

}  // namespace vartola
