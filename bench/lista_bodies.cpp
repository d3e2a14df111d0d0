// Prints COUNT results with true codes as JSON bodies for POST /api/tulos,
// one a line, each name its own (B0000001, ...), so that none is refused
// as a double: the load of adding results.
//
//   lista_bodies COUNT [FIRST]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "peli/model/check_code.h"
#include "peli/model/throw_inputs.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: lista_bodies COUNT [FIRST]\n");
    return 2;
  }
  const long count = std::atol(argv[1]), first = argc == 3 ? std::atol(argv[2]) : 0;
  using namespace vartola::peli;
  // A few true throws, shared out among the names.
  ThrowInputs throws[8];
  int lengths[8];
  int found = 0;
  for (int n1 = 250; n1 < 400 && found < 8; n1 += 7) {
    for (int n2 = 30; n2 < 60 && found < 8; n2 += 5) {
      const ThrowInputs t{kModelVersion, 0, 100, n1, n2};
      const auto o = ThrowAgain(t);
      if (o && o->end == ThrowEnd::Tip) {
        throws[found] = t;
        lengths[found++] = o->centimetres;
      }
    }
  }
  if (found == 0) return 1;
  for (long k = first; k < first + count; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "B%07ld", k);
    const int at = static_cast<int>(k % found);
    const auto code = MakeCode(name, static_cast<int>(k % 11), lengths[at], throws[at]);
    std::printf("{\"name\":\"%s\",\"country\":%ld,\"centimetres\":%d,\"code\":\"%s\"}\n", name,
                k % 11, lengths[at], code->c_str());
  }
  return 0;
}
