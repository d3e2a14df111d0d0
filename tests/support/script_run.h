// Runs of a program on the headless back end of vartola-run, fed by a key
// script, for the tests of every folder; and its snapshots read back.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/headless/key_script.h"
#include "shared/machine.h"
#include "shared/screen.h"

namespace vartola::testing {

namespace fs = std::filesystem;

struct LogHolder {
  std::ostringstream log;
};

// The headless back end of vartola-run, fed by a key script given as text: it
// keeps its event log and what the text screen held when the program ended to
// the command line, and may look at the screen at every frame (numbered from
// 1, before the script's commands for that frame run).
class ScriptHost : private LogHolder, public HeadlessHost {
 public:
  using Watch = std::function<void(long frame, const Screen&)>;

  explicit ScriptHost(const std::string& script, Watch watch = {}, long max_steps = 10'000'000,
                      const fs::path& snaps = fs::temp_directory_path())
      : HeadlessHost(Parse(script), snaps, max_steps, log), watch_(std::move(watch)) {}

  void Frame(const Screen& screen) override {
    if (watch_) watch_(frames() + 1, screen);
    HeadlessHost::Frame(screen);
  }
  void ProgramEnded(const Screen& screen) override {
    ended_mode = screen.mode();
    ended_text = screen.text();
  }
  std::string Log() const { return log.str(); }

  std::optional<Mode> ended_mode;
  Screen::TextPage ended_text{};

 private:
  static std::vector<ScriptCommand> Parse(const std::string& script) {
    std::istringstream in(script);
    return ParseKeyScript(in);
  }
  Watch watch_;
};

struct RunResult {
  Outcome outcome;
  std::string log;
  long frames = 0;
  std::optional<Mode> ended_mode;
  Screen::TextPage ended_text{};
};

// Runs the program in dir with the key script; snapshots go into dir.
inline RunResult RunWithScript(const ProgramInfo& program, const fs::path& dir,
                               const std::string& script, long max_steps = 200000) {
  ScriptHost host(script, {}, max_steps, dir);
  RunResult result;
  result.outcome = vartola::Run(host, program, dir);
  result.log = host.Log();
  result.frames = host.frames();
  result.ended_mode = host.ended_mode;
  result.ended_text = host.ended_text;
  return result;
}

// The visible page of a graphics snapshot NAME.screen.
inline std::optional<Screen::Page> SnapshotPage(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  if (!std::getline(in, line) || line != "graphics") return std::nullopt;
  Screen::Page page{};
  for (int y = 0; y < Screen::kHeight; ++y) {
    if (!std::getline(in, line) || line.size() != Screen::kWidth) return std::nullopt;
    for (int x = 0; x < Screen::kWidth; ++x) {
      page[y * Screen::kWidth + x] =
          static_cast<std::uint8_t>(std::stoi(line.substr(x, 1), nullptr, 16));
    }
  }
  return page;
}

// "" when the pictures are the same, else how many pixels differ and where
// the first difference is.
inline std::string PictureDifference(const Screen::Page& got, const Screen::Page& want) {
  int count = 0, first = -1;
  for (int i = 0; i < int(got.size()); ++i) {
    if (got[i] != want[i]) {
      if (first < 0) first = i;
      ++count;
    }
  }
  if (count == 0) return "";
  const int x = first % Screen::kWidth, y = first / Screen::kWidth;
  return std::to_string(count) + " pixels differ, the first at (" + std::to_string(x) + ", " +
         std::to_string(y) + "): colour " + std::to_string(got[first]) + " where " +
         std::to_string(want[first]) + " was expected";
}

inline std::string SnapshotDifference(const fs::path& file, const Screen::Page& want) {
  const auto got = SnapshotPage(file);
  if (!got) return "no graphics snapshot " + file.string();
  return PictureDifference(*got, want);
}

}  // namespace vartola::testing
