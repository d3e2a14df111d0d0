// vartola-throw SPEED ANGLE [WIND]: one release through the game's flight
// model, printed as `distance_m apex_m time_s tip|flat`.
//
// vartola-throw --code CODE NAME COUNTRY: a check code thrown again, printed
// as `centimetres wind_tenths top_percent n1 n2 model tip|flat|foul`
// (COUNTRY its number or its name); exit 1 with the list's words when the
// text is not a code or not bound to that name and country.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <variant>

#include "peli/model/check_code.h"
#include "peli/model/code_refusals.h"
#include "peli/model/flight.h"
#include "peli/model/throw_inputs.h"

namespace {

std::optional<double> Number(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

int ThrowCode(std::string_view text, std::string_view name_utf8, std::string_view country_text) {
  using namespace vartola::peli;
  const auto refuse = [](CodeRefusal why, int model = 0) {
    std::fprintf(stderr, "vartola-throw: %s\n", CodeRefusalWords(why, model).c_str());
  };
  // The name as the players file holds it, the country by number or name.
  const auto country = CountryOf(country_text);
  if (const auto why = NameRefusal(name_utf8)) {
    refuse(*why);
    return 2;
  }
  if (!country) {
    refuse(CodeRefusal::BadCountry);
    return 2;
  }
  const auto name = GameName(name_utf8);
  const auto thrown = ThrowOfCode(text, *name, *country);
  const auto* why = std::get_if<CodeRefusal>(&thrown);
  // A foul is still a throw: it is printed.
  if (why && *why != CodeRefusal::Foul && *why != CodeRefusal::Flat) {
    const auto code = ReadCheckCode(text);
    refuse(*why, code ? code->throw_numbers.model : 0);
    return 1;
  }
  const auto code = *ReadCheckCode(text);
  const ThrowInputs& t = code.throw_numbers;
  const ThrowOutcome outcome = *ThrowAgain(t);
  static constexpr const char* kEnds[] = {"tip", "flat", "foul"};
  std::printf("%d %d %d %d %d %d %s\n", outcome.centimetres, t.wind_tenths, t.top_percent, t.n1,
              t.n2, t.model, kEnds[static_cast<int>(outcome.end)]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "--code") {
    if (argc != 5) {
      std::fprintf(stderr, "usage: vartola-throw --code CODE NAME COUNTRY\n");
      return 2;
    }
    return ThrowCode(argv[2], argv[3], argv[4]);
  }
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr,
                 "usage: vartola-throw SPEED ANGLE [WIND]\n"
                 "       vartola-throw --code CODE NAME COUNTRY\n");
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
