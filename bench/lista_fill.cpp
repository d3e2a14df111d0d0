// Fills a list's store with COUNT results of distinct names straight, not
// through the service, for the load of a long list (bench_lista_long.sh).
//
//   lista_fill DB COUNT
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lista/store.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lista_fill DB COUNT\n");
    return 2;
  }
  const long count = std::atol(argv[2]);
  auto store = vartola::lista::OpenStore(argv[1]);
  for (long k = 0; k < count; ++k) {
    vartola::lista::Entry e;
    char name[24];
    std::snprintf(name, sizeof name, "F%07ld", k);
    e.name = name;
    e.country = static_cast<int>(k % 11);
    e.centimetres = 6000 + static_cast<int>(k % 3000);
    e.code = std::string("F") + name;
    e.model = 2;
    e.wind_tenths = static_cast<int>(k % 121) - 60;
    e.top_percent = 100;
    e.n1 = 300;
    e.n2 = 40;
    e.added = "2027-01-01T12:00:00Z";
    store->Add(e);
  }
  return 0;
}
