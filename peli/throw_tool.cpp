// vartola-throw SPEED ANGLE [WIND]: one release through the game's flight
// model, printed as `distance_m apex_m time_s tip|flat`.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "peli/model/flight.h"

namespace {

std::optional<double> Number(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: vartola-throw SPEED ANGLE [WIND]\n");
    return 2;
  }
  const auto speed = Number(argv[1]), angle = Number(argv[2]);
  const auto wind = argc == 4 ? Number(argv[3]) : std::optional<double>(0);
  if (!speed || !angle || !wind || *speed < 0 || *speed > 100 || *angle < -90 || *angle > 90 ||
      std::fabs(*wind) > 50) {
    std::fprintf(stderr,
                 "vartola-throw: SPEED 0 to 100 m/s, ANGLE -90 to 90 degrees, WIND -50 to 50 "
                 "m/s\n");
    return 2;
  }
  const auto s = vartola::peli::FlyWhole(*speed, *angle, *wind);
  std::printf("%.2f %.2f %.2f %s\n", s.distance_m, s.apex_m, s.time_s,
              s.tip_first ? "tip" : "flat");
  return 0;
}
