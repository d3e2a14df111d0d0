/*
 * Checks the main parts together: vector text drawn into a screen and read back as pixels, then a
 * whole program run on the headless host. The key script drives that run, since MarkerProgram
 * loops until PollKey returns a key.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/headless/headless_host.h"
#include "shared/data_files.h"
#include "shared/machine.h"
#include "shared/vector_text.h"

namespace vartola {
namespace {

TEST(Smoke, GlyphEDrawsUprightAndThreeBars) {
  Screen s;
  s.SetMode(7);
  VectorText text(s, "C15");
  float x = 10, y = 20, scratch = 0, advance = 7;
  // y is the bottom row: the glyph covers rows 16 to 20, and x moves on by advance, from 10 to 17.
  text("E", x, y, scratch, advance);
  EXPECT_EQ(x, 17);
  for (int yy = 16; yy <= 20; ++yy) EXPECT_EQ(s.GetPixel(10, yy), 15);
  for (int xx = 10; xx <= 13; ++xx) {
    EXPECT_EQ(s.GetPixel(xx, 16), 15);
    EXPECT_EQ(s.GetPixel(xx, 18), 15);
    EXPECT_EQ(s.GetPixel(xx, 20), 15);
  }
  EXPECT_EQ(s.GetPixel(11, 17), 0);
}

void MarkerProgram(Machine& m) {
  WriteStartMarker(m);
  m.screen.SetMode(7);
  m.screen.SetPages(0, 1);
  m.screen.CopyPage(0, 1);
  while (m.PollKey().empty()) {
  }
}

TEST(Smoke, RunWritesMarkerAndEndsOnKey) {
  const auto dir = std::filesystem::temp_directory_path() / "vartola-smoke";
  std::filesystem::create_directories(dir);
  std::istringstream script("frames 2\npolls 3\nkey a\n");
  std::ostringstream log;
  HeadlessHost host(ParseKeyScript(script), dir, 1000, log);
  static const ProgramInfo program{"smoke", "SMOKE", MarkerProgram};
  const Outcome outcome = vartola::Run(host, program, dir);
  EXPECT_EQ(outcome.kind, Outcome::Kind::Ended);
  // Three polls pass without a key and the fourth delivers "a", which ends the loop.
  EXPECT_EQ(host.polls(), 4);
  std::ifstream in(dir / "a.dat", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes, " 1 \r\n");
}

}  // namespace
}  // namespace vartola
