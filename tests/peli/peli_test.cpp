// The game program's road in: the start marker, the players file read back,
// and the message of a players file that cannot be used.
#include "peli/peli.h"

#include "shared/players.h"
#include "tests/nimet/run_support.h"

namespace vartola::testing {
namespace {

// Read once during static initialisation, then parsed directly, written into run directories, and
// cut or padded to make damaged cases, so changing the fixture touches all of these.
const std::string kGoodFile = ReadBytes(VARTOLA_FIXTURES "/peli/tiedot.dat");

TEST(PeliReadPlayers, ReadsWhatNimetWrites) {
  const auto players = ReadPlayers(kGoodFile);
  ASSERT_TRUE(players);
  // Holds both ends of the accepted country range, 0 and 10; -1 and 11 are refused further down.
  const PlayerTable expected = {{{"MATTI", 3}, {"CPU", 7}, {"CPU", 0}, {"LIISA", 10}, {"CPU", 5}}};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ((*players)[k].name, expected[k].name) << k;
    EXPECT_EQ((*players)[k].country, expected[k].country) << k;
  }
}

TEST(PeliReadPlayers, TakesQuotesAndCommasInsideNamesAndLoneLineFeeds) {
  // Only the outermost quotes are stripped, so four quotes in a row give a name of two. The first
  // entry ends its lines with a lone line feed, the others with CR LF, and the last line has no
  // ending. The fifth name keeps its leading space and is exactly sixteen characters, the longest
  // length accepted.
  const auto players = ReadPlayers(
      "\"A\"B,C\"\n 1 \n\"\"\"\"\r\n 2 \r\n\"CPU\"\r\n 0 \r\n\"X\"\r\n 4 \r\n\" "
      "1234567890ABCDE\"\r\n 9");
  ASSERT_TRUE(players);
  EXPECT_EQ((*players)[0].name, "A\"B,C");
  EXPECT_EQ((*players)[1].name, "\"\"");
  EXPECT_EQ((*players)[4].name, " 1234567890ABCDE");
  EXPECT_EQ((*players)[4].country, 9);
}

TEST(PeliReadPlayers, RefusesDamagedFiles) {
  // Four good entries in eight lines; a case appends its own fifth entry, so the refusal comes
  // from that tail alone.
  const std::string head =
      "\"MATTI\"\r\n 3 \r\n\"CPU\"\r\n 7 \r\n\"CPU\"\r\n 0 \r\n\"LIISA\"\r\n 10 \r\n";
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"nine lines", head + "\"CPU\"\r\n"},
      {"eleven lines", head + "\"CPU\"\r\n 5 \r\n 5 \r\n"},
      {"empty last line", head + "\"CPU\"\r\n 5 \r\n\r\n"},
      {"name without quotes", head + "CPU\r\n 5 \r\n"},
      {"name without closing quote", head + "\"CPU\r\n 5 \r\n"},
      {"empty name", head + "\"\"\r\n 5 \r\n"},
      {"seventeen characters", head + "\"ABCDEFGHIJKLMNOPQ\"\r\n 5 \r\n"},
      {"country 11", head + "\"CPU\"\r\n 11 \r\n"},
      {"negative country", head + "\"CPU\"\r\n-1 \r\n"},
      {"country not a number", head + "\"CPU\"\r\n X \r\n"},
      {"country with a fraction", head + "\"CPU\"\r\n 5.5 \r\n"},
      {"no country", head + "\"CPU\"\r\n   \r\n"},
      {"lines swapped", head + " 5 \r\n\"CPU\"\r\n"},
  };
  for (const auto& [name, bytes] : cases) EXPECT_FALSE(ReadPlayers(bytes)) << name;
}

// Each test gets its own directory holding the start marker and an end program to chain to. Runs
// within one test share that directory, so a later run sees what an earlier one left.
class PeliRun : public ::testing::Test {
 protected:
  PeliRun() {
    MakeExecutable(dir / "loppu.exe");
    WriteBytes(dir / "a.dat", kMarker);
  }

  // The default script's snapshot name must match the file that Difference reads; a script without
  // "snap shown" leaves nothing new to compare.
  RunResult Run(const std::string& script = "frames 2\nsnap shown\nkey SPACE\n") {
    return RunWithScript(kPeliProgram, dir.path(), script);
  }
  std::string Difference(const Picture& want) const {
    return SnapshotDifference(dir / "shown.screen", want.page());
  }
  // Snapshots are left out because the script itself writes them. The iteration order of a
  // directory is unspecified, hence the sort. Only names are compared, so tests check contents
  // separately.
  std::vector<fs::path> Files() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      if (entry.path().extension() != ".screen" && entry.path().extension() != ".png") {
        files.push_back(entry.path().filename());
      }
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  static Picture Background() {
    Picture p;
    p.Fill(0, 0, 319, 199, 1);
    p.Box(0, 0, 319, 199, 7);
    return p;
  }
  // Counts 7 pixels for each byte. A line of 29 characters takes 203, leaving 117, so x is 58.5;
  // the cast before the division keeps the half.
  static void Centred(Picture& p, const std::string& line, float y, int colour = 15) {
    p.Say(line, float(320 - 7 * int(line.size())) / 2, y, colour);
  }
  static Picture Problem(const std::string& line) {
    Picture p = Background();
    Centred(p, line, 70, 14);
    Centred(p, "PELAAJAT VALITAAN NYT ALUSTA.", 92);
    Centred(p, "PAINA JOTAIN N\x8EPP\x8EINT\x8E.", 120);
    Centred(p, "ESC LOPETTAA.", 136, 7);
    return p;
  }

  TempDir dir;
};

// The players file is good here, so the marker alone decides the result.
TEST_F(PeliRun, WithoutTheStartMarkerShowsTheReminderOnly) {
  WriteBytes(dir / "tiedot.dat", kGoodFile);
  for (const char* marker : {"", " 0 \r\n"}) {
    // The constructor has already written a valid marker, which must go before each pass.
    fs::remove(dir / "a.dat");
    if (*marker) WriteBytes(dir / "a.dat", marker);
    const auto before = Files();
    const RunResult run = Run();
    // The whole log is compared, so any further logged step would fail the test.
    EXPECT_EQ(run.log, "start peli\nreminder\n") << "marker '" << marker << "'";
    EXPECT_EQ(run.outcome.kind, Outcome::Kind::Ended);
    EXPECT_EQ(Files(), before);
  }
}

// Escape here chains to the end program, whereas at a players file message it ends the run.
TEST_F(PeliRun, EscapeGoesOnToTheEndProgramAndWritesOnlyTheSettings) {
  WriteBytes(dir / "tiedot.dat", kGoodFile);
  const RunResult run = Run("frames 2\nkey ESC\n");
  ASSERT_EQ(run.outcome.kind, Outcome::Kind::Chained) << run.log;
  EXPECT_EQ(run.outcome.next_name, "loppu.exe");
  EXPECT_EQ(ReadBytes(dir / "asetus.dat"), " 2 \r\n 2 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  EXPECT_FALSE(fs::exists(dir / "lista.dat"));
  EXPECT_EQ(ReadBytes(dir / "tiedot.dat"), kGoodFile);
}

struct ProblemCase {
  const char* name;
  std::optional<std::string> file;  // none: no players file
  // A directory of that name exists but cannot be read as a file, which gets its own message,
  // distinct from a missing file's.
  bool as_directory;
  const char* message;
};

class PeliProblem : public PeliRun, public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(PeliProblem, ShowsAMessageAndStartsTheSetUpAfterAKeyChangingNothing) {
  const ProblemCase& c = GetParam();
  MakeExecutable(dir / "nimet.exe");
  if (c.file) WriteBytes(dir / "tiedot.dat", *c.file);
  if (c.as_directory) fs::create_directory(dir / "tiedot.dat");
  // Taken after all the setting up, so that any difference comes from the run.
  const auto before = Files();
  const RunResult run = Run();
  ASSERT_EQ(run.outcome.kind, Outcome::Kind::Chained) << run.log;
  EXPECT_EQ(run.outcome.next_name, "nimet.exe");
  EXPECT_EQ(Difference(Problem(c.message)), "");
  EXPECT_EQ(Files(), before);
  if (c.file) {
    EXPECT_EQ(ReadBytes(dir / "tiedot.dat"), *c.file);
  }
  // ESC at the message ends the game there.
  const RunResult escaped = Run("frames 2\nkey ESC\n");
  // This second run meets the same problem only because the first left the directory unchanged.
  EXPECT_EQ(escaped.outcome.kind, Outcome::Kind::Ended) << escaped.log;
  EXPECT_EQ(escaped.outcome.exit_code, 0);
  EXPECT_EQ(Files(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PeliProblem,
    ::testing::Values(
        ProblemCase{"Missing", std::nullopt, false, "PELAAJIA EI OLE VIEL\x8E VALITTU."},
        ProblemCase{"Directory", std::nullopt, true, "PELAAJATIEDOSTOA EI VOI LUKEA."},
        ProblemCase{"Empty", "", false, "PELAAJATIEDOSTO ON VIALLINEN."},
        ProblemCase{"CutShort", kGoodFile.substr(0, 40), false, "PELAAJATIEDOSTO ON VIALLINEN."},
        ProblemCase{"TooBig", kGoodFile + std::string(2000, ' '), false,
                    "PELAAJATIEDOSTO ON VIALLINEN."}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so a space would be
      // refused.
      std::string name = info.param.name;
      std::erase(name, ' ');
      return name;
    });

}  // namespace
}  // namespace vartola::testing
