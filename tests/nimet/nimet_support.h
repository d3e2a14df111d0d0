// A set-up run of nimet in a directory with the start marker and a game
// program to start, and the pieces of key scripts the tests build runs from.
#pragma once

#include <array>
#include <vector>

#include "nimet/nimet.h"
#include "tests/nimet/run_support.h"

namespace vartola::testing {

// Waits until the prompt for player 1 is shown: keys after this reach the name.
inline const std::string kPromptShown = "frames 2\n";

// A player who types the name and takes the country with the keys given
// (none: Enter at once, a random country).
inline std::string HumanPlayer(const std::string& name, const std::string& country_keys = "") {
  std::string script = Typed("text " + name) + Typed("key ENTER");
  if (!country_keys.empty()) script += Typed("key " + country_keys);
  return script + Typed("key ENTER");
}

// A player who leaves the name empty and becomes a computer player.
inline std::string ComputerPlayer() {
  return Typed("key ENTER") + Typed("key SPACE");
}
inline std::string ComputerPlayers(int from) {
  std::string script;
  for (int n = from; n <= 5; ++n) script += ComputerPlayer();
  return script;
}

class NimetRun : public ::testing::Test {
 protected:
  NimetRun() {
    WriteBytes(dir / "a.dat", kMarker);
    MakeExecutable(dir / "PELI.EXE");
  }

  RunResult Run(const std::string& script) {
    return RunWithScript(kNimetProgram, dir.path(), script);
  }
  fs::path Snap(const std::string& name) const { return dir / (name + ".screen"); }

  // The lines of "tiedot.dat", each without its CR LF; a line not ended by
  // CR LF is kept with its ending so that the comparison shows it.
  std::vector<std::string> PlayerLines() const {
    const std::string bytes = ReadBytes(dir / "tiedot.dat");
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
      const std::size_t end = bytes.find("\r\n", from);
      if (end == std::string::npos) {
        lines.push_back(bytes.substr(from));
        break;
      }
      lines.push_back(bytes.substr(from, end - from));
      from = end + 2;
    }
    return lines;
  }

  // A space, a country index 0 to 10, a space.
  static bool IsCountryLine(const std::string& line) {
    return line == " 10 " || (line.size() == 3 && line[0] == ' ' && line[2] == ' ' &&
                              line[1] >= '0' && line[1] <= '9');
  }

  // The ten lines, each ended by CR LF and nothing else in the file; an
  // empty expected line stands for a random country index.
  void ExpectPlayersFile(const std::array<std::string, 10>& want) const {
    const std::string bytes = ReadBytes(dir / "tiedot.dat");
    const auto lines = PlayerLines();
    ASSERT_EQ(lines.size(), want.size()) << bytes;
    std::size_t total = 0;
    for (std::size_t k = 0; k < want.size(); ++k) {
      if (want[k].empty()) {
        EXPECT_TRUE(IsCountryLine(lines[k])) << "line " << k + 1 << ": " << lines[k];
      } else {
        EXPECT_EQ(lines[k], want[k]) << "line " << k + 1;
      }
      total += lines[k].size() + 2;
    }
    EXPECT_EQ(bytes.size(), total) << bytes;
    EXPECT_TRUE(bytes.ends_with("\r\n"));
  }

  TempDir dir;
};

// The country index that player 1 draws: the generator has not been seeded
// yet, so it is the first number from the starting state.
inline int FirstDrawnCountry() {
  Random fresh;
  return static_cast<int>(Floor(fresh.NextRandom() * 11));
}

}  // namespace vartola::testing
