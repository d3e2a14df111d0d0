// vartola-field [COMPETITIONS [SEED]] [--vastus 0|1|2]: plays whole
// competitions headless, a simulated person against four computer players
// of the field's strength (HELPPO, NORMAALI, KOVA; NORMAALI unless told),
// and prints the computer field's figures and how the person fares:
// perfect, with 40 ms and with 100 ms of spread in his keys, allowing for
// the wind or not.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

#include "bench/field_play.h"

namespace {

using vartola::peli::field::Figures;
using vartola::peli::field::Person;

// The value below which that share of the lengths lie.
double Metres(std::vector<int> cm, double share) {
  // Takes the vector by value, so the sort leaves the caller's figures in their order of play.
  if (cm.empty()) return 0;
  std::sort(cm.begin(), cm.end());
  // With ten lengths, a share of 0.5 gives index 5, the sixth shortest; a share of 1 gives 10,
  // which is held to 9, the longest.
  const auto at = std::min(cm.size() - 1, std::size_t(share * double(cm.size())));
  return cm[at] / 100.0;
}

// A whole of 0 gives 0 instead of a division by zero.
double Percent(int part, int whole) {
  return whole ? 100.0 * part / whole : 0;
}

// The number must fill the entire text: "12x" stops before the x and is refused, as are an empty
// text and a leading plus. A number out of range is still written to value, so the caller must
// heed the result.
bool Whole(std::string_view text, long low, long high, long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

}  // namespace

int main(int argc, char** argv) {
  long count = 2000, seed = 1, level = 1;
  bool level_given = false;
  std::vector<std::string_view> numbers;
  bool good = true;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    // A --vastus that comes last or a second time falls through to the numbers, where Whole
    // refuses it and the usage is printed.
    if (arg == "--vastus" && k + 1 < argc && !level_given) {
      good = good && Whole(argv[++k], 0, 2, level);
      level_given = true;
    } else {
      numbers.push_back(arg);
    }
  }
  // The sizes are tested before the indexing, so an absent number keeps its default.
  if (!good || numbers.size() > 2 ||
      (numbers.size() > 0 && !Whole(numbers[0], 1, 1000000, count)) ||
      (numbers.size() > 1 && !Whole(numbers[1], 0, 1000000000, seed))) {
    std::fprintf(stderr,
                 "usage: vartola-field [COMPETITIONS 1..1000000 [SEED]] [--vastus 0|1|2]\n");
    return 2;
  }
  const auto opposition = static_cast<vartola::peli::Opposition>(level);
  struct Row {
    const char* name;
    Person person;
  };
  const Row rows[] = {
      {"perfect, for the wind", {0, true}},  {"perfect, not for it", {0, false}},
      {"40 ms, for the wind", {40, true}},   {"40 ms, not for it", {40, false}},
      {"100 ms, for the wind", {100, true}}, {"100 ms, not for it", {100, false}},
  };
  // Indexed by level, which Whole has held to 0 to 2.
  constexpr const char* kLevelNames[] = {"HELPPO", "NORMAALI", "KOVA"};
  // At NORMAALI the heading stays as it always was.
  if (opposition == vartola::peli::Opposition::Normal) {
    std::printf("%ld competitions from seed %ld: a person and four computer players\n\n", count,
                seed);
  } else {
    std::printf("%ld competitions from seed %ld: a person and four computer players, VASTUS %s\n\n",
                count, seed, kLevelNames[level]);
  }
  // The widths match the rows below: a %6s heading stands over %5.1f and its percent sign.
  std::printf("%-22s %6s %6s %6s %6s %6s %7s %6s %8s\n", "person", "1st", "2nd", "3rd", "4th",
              "5th", "ahead1", "fouls", "best m");
  Figures field;
  for (const Row& row : rows) {
    // Each person plays the same count from the same seed; the limits checked above let both fit
    // the narrower types.
    const Figures f =
        vartola::peli::field::Play(row.person, int(count), std::uint32_t(seed), opposition);
    // The first row's figures are kept for the computer players' summary after the loop.
    if (&row == &rows[0]) field = f;
    std::printf("%-22s", row.name);
    for (int place : f.person_places) std::printf(" %5.1f%%", Percent(place, f.competitions));
    // Fouls are a share of his throws, the other percentages of competitions. A competition
    // without a valid throw enters the median as 0.
    std::printf(" %6.1f%% %5.1f%% %8.2f\n", Percent(f.person_ahead_of_a_computer, f.competitions),
                Percent(f.person_fouls, f.person_throws), Metres(f.person_best_cm, 0.5));
  }
  std::printf(
      "\n(ahead1: competitions with at least one computer player behind him;\n"
      " best m: the median of his best throw of a competition)\n\n");
  std::printf("computer players (with the first person): %d throws, %.1f %% fouls\n",
              field.computer_throws, Percent(field.computer_fouls, field.computer_throws));
  const auto& v = field.computer_valid_cm;
  std::printf("valid throws m: lowest %.2f, 10 %% %.2f, median %.2f, 90 %% %.2f, highest %.2f\n",
              Metres(v, 0), Metres(v, 0.1), Metres(v, 0.5), Metres(v, 0.9), Metres(v, 1));
  std::printf("best computer player of a competition m: 10 %% %.2f, median %.2f, 90 %% %.2f\n",
              Metres(field.best_computer_cm, 0.1), Metres(field.best_computer_cm, 0.5),
              Metres(field.best_computer_cm, 0.9));
  // These are percentages, not centimetres: Metres turns 95 into 0.95, and the factor of 100
  // brings it back.
  const auto& top = field.computer_top_percent;
  std::printf("top speed %%: lowest %.0f, median %.0f, highest %.0f\n", Metres(top, 0) * 100,
              Metres(top, 0.5) * 100, Metres(top, 1) * 100);
  return 0;
}
