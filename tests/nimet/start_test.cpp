// nimet started without a good start marker: only the reminder line, in
// blinking bright white on blue, and the end; the graphics screen never shows.
#include "nimet/nimet.h"
#include "tests/nimet/run_support.h"

namespace vartola::testing {
namespace {

struct MarkerCase {
  const char* name;
  std::optional<std::string> marker;  // none: no "a.dat"
  bool as_directory = false;
};

class NimetMarker : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(NimetMarker, ShowsOnlyTheReminder) {
  const MarkerCase& c = GetParam();
  TempDir dir;
  if (c.as_directory) fs::create_directory(dir / "a.dat");
  if (c.marker) WriteBytes(dir / "a.dat", *c.marker);
  MakeExecutable(dir / "PELI.EXE");

  // Keys and a snapshot at the first frame: there is none, so no snapshot.
  const RunResult run =
      RunWithScript(kNimetProgram, dir.path(), "text matti\nframes 1\nsnap shown\n");

  EXPECT_EQ(run.outcome.kind, Outcome::Kind::Ended);
  EXPECT_EQ(run.outcome.exit_code, 0);
  EXPECT_EQ(run.log, "start nimet\nreminder\n");
  EXPECT_EQ(run.frames, 0);
  EXPECT_FALSE(fs::exists(dir / "shown.screen"));
  ASSERT_EQ(run.ended_mode, Mode::Text);
  const std::string line = "K\x84ynnist\x84 peli kirjoittamalla Varto!";
  EXPECT_EQ(TextRow(run.ended_text, 1), line + std::string(80 - line.size(), ' '));
  for (std::size_t col = 0; col < line.size(); ++col) {
    EXPECT_EQ(run.ended_text[col].attr, 0x9F) << "column " << col + 1;
  }
  for (int row = 2; row <= 25; ++row) {
    EXPECT_EQ(TextRow(run.ended_text, row), std::string(80, ' ')) << "row " << row;
  }
  // nimet never writes the marker and writes no players.
  if (c.marker) {
    EXPECT_EQ(ReadBytes(dir / "a.dat"), *c.marker);
  } else if (!c.as_directory) {
    EXPECT_FALSE(fs::exists(dir / "a.dat"));
  }
  EXPECT_FALSE(fs::exists(dir / "tiedot.dat"));
}

INSTANTIATE_TEST_SUITE_P(Cases, NimetMarker,
                         ::testing::Values(MarkerCase{"Missing", std::nullopt},
                                           MarkerCase{"Zero", " 0 \r\n"}, MarkerCase{"Empty", ""},
                                           MarkerCase{"NotANumber", "X\r\n"},
                                           MarkerCase{"ZeroThenOne", " 0 \r\n 1 \r\n"},
                                           MarkerCase{"Unreadable", std::nullopt, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NimetMarker, AnyNumberButZeroLetsTheSetUpBegin) {
  for (const std::string marker : {" 1 \r\n", " 2 \r\n", "-1"}) {
    TempDir dir;
    WriteBytes(dir / "a.dat", marker);
    const RunResult run = RunWithScript(kNimetProgram, dir.path(), "frames 2\nend\n");
    EXPECT_EQ(run.log, "start nimet\nstopped end\n") << marker;
  }
}

}  // namespace
}  // namespace vartola::testing
