// vartola-field [COMPETITIONS [SEED]]: plays whole competitions headless, a
// simulated person against four computer players, and prints the computer
// field's figures and how the person fares: perfect, with 40 ms and with
// 100 ms of spread in his keys, allowing for the wind or not.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "bench/field_play.h"

namespace {

using vartola::peli::field::Figures;
using vartola::peli::field::Person;

// The value below which that share of the lengths lie.
double Metres(std::vector<int> cm, double share) {
  if (cm.empty()) return 0;
  std::sort(cm.begin(), cm.end());
  const auto at = std::min(cm.size() - 1, std::size_t(share * double(cm.size())));
  return cm[at] / 100.0;
}

double Percent(int part, int whole) {
  return whole ? 100.0 * part / whole : 0;
}

bool Whole(std::string_view text, long low, long high, long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

}  // namespace

int main(int argc, char** argv) {
  long count = 2000, seed = 1;
  if (argc > 3 || (argc > 1 && !Whole(argv[1], 1, 1000000, count)) ||
      (argc > 2 && !Whole(argv[2], 0, 1000000000, seed))) {
    std::fprintf(stderr, "usage: vartola-field [COMPETITIONS 1..1000000 [SEED]]\n");
    return 2;
  }
  struct Row {
    const char* name;
    Person person;
  };
  const Row rows[] = {
      {"perfect, for the wind", {0, true}},  {"perfect, not for it", {0, false}},
      {"40 ms, for the wind", {40, true}},   {"40 ms, not for it", {40, false}},
      {"100 ms, for the wind", {100, true}}, {"100 ms, not for it", {100, false}},
  };
  std::printf("%ld competitions from seed %ld: a person and four computer players\n\n", count,
              seed);
  std::printf("%-22s %6s %6s %6s %6s %6s %7s %6s %8s\n", "person", "1st", "2nd", "3rd", "4th",
              "5th", "ahead1", "fouls", "best m");
  Figures field;
  for (const Row& row : rows) {
    const Figures f = vartola::peli::field::Play(row.person, int(count), std::uint32_t(seed));
    if (&row == &rows[0]) field = f;
    std::printf("%-22s", row.name);
    for (int place : f.person_places) std::printf(" %5.1f%%", Percent(place, f.competitions));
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
  const auto& top = field.computer_top_percent;
  std::printf("top speed %%: lowest %.0f, median %.0f, highest %.0f\n", Metres(top, 0) * 100,
              Metres(top, 0.5) * 100, Metres(top, 1) * 100);
  return 0;
}
