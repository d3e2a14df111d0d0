// Helpers of the nimet and peli tests: runs of a program on the headless back
// end of vartola-run in a scratch directory, snapshots read back, and the
// pictures that the set-up screen should show, built from its drawing table.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/headless/key_script.h"
#include "shared/machine.h"
#include "shared/screen.h"
#include "shared/vector_text.h"
#include "tests/support/temp_dir.h"

namespace vartola::testing {

namespace fs = std::filesystem;

using ScratchDir = TempDir;
inline void MakeProgramFile(const fs::path& file) {
  MakeExecutable(file);
}

inline const std::string kMarker = " 1 \r\n";

// A key command of a script ("text ..." or "key ..."), put into the queue a
// few keys at a time with a wait of one poll for each key, so that the
// keyboard queue (15 keys) never overflows.
inline std::string Typed(const std::string& command) {
  constexpr std::size_t kChunk = 8;
  std::vector<std::string> keys;  // each as a script command of its own kind
  if (command.starts_with("text ")) {
    const std::string text = command.substr(5);
    for (std::size_t i = 0; i < text.size(); ++i) {
      // A UTF-8 continuation byte belongs to the character before it.
      if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 && !keys.empty()) {
        keys.back() += text[i];
      } else {
        keys.emplace_back(1, text[i]);
      }
    }
  } else {
    std::istringstream words(command.substr(command.find(' ') + 1));
    for (std::string word; words >> word;) keys.push_back(word);
  }
  std::string script;
  for (std::size_t from = 0; from < keys.size(); from += kChunk) {
    const std::size_t to = std::min(keys.size(), from + kChunk);
    std::string line = command.starts_with("text ") ? "text " : "key";
    for (std::size_t i = from; i < to; ++i) {
      line += command.starts_with("text ") ? keys[i] : " " + keys[i];
    }
    script += line + "\npolls " + std::to_string(to - from) + "\n";
  }
  return script;
}

// The headless back end, keeping what the text screen held when the program
// ended to the command line.
class RecordingHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  void ProgramEnded(const Screen& screen) override {
    ended_mode = screen.mode();
    ended_text = screen.text();
  }
  std::optional<Mode> ended_mode;
  Screen::TextPage ended_text{};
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
  std::istringstream in(script);
  std::ostringstream log;
  RecordingHost host(ParseKeyScript(in), dir, max_steps, log);
  RunResult result;
  result.outcome = vartola::Run(host, program, dir);
  result.log = log.str();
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

// The text of one row (1-25) of a text screen.
inline std::string TextRow(const Screen::TextPage& text, int row) {
  std::string out;
  for (int c = 0; c < Screen::kColumns; ++c) out += char(text[(row - 1) * Screen::kColumns + c].ch);
  return out;
}

// A picture drawn with the screen's own primitives and the vector font.
class Picture {
 public:
  Picture() : text_(screen_, "C15") { screen_.SetMode(7); }

  void Fill(float x1, float y1, float x2, float y2, float colour) {
    screen_.FillBox(x1, y1, x2, y2, colour);
  }
  void Box(float x1, float y1, float x2, float y2, float colour) {
    screen_.DrawLine(x1, y1, x2, y2, colour, 0xFFFF, Shape::Box);
  }
  void Line(float x1, float y1, float x2, float y2, float colour) {
    screen_.DrawLine(x1, y1, x2, y2, colour);
  }
  void Say(const std::string& what, float x, float y) {
    float advance = 7, scratch = 0;
    text_(what, x, y, scratch, advance);
  }
  const Screen::Page& page() const { return screen_.page(0); }

 private:
  Screen screen_;
  VectorText text_;
};

// What nimet's set-up screen shows: the drawing table, then the states of the
// rows and the message box that a test asks for.
class SetUpPicture : public Picture {
 public:
  SetUpPicture() {
    Fill(0, 0, 319, 199, 1);
    Box(0, 0, 319, 199, 7);
    Fill(50, 50, 269, 150, 1);
    Line(50, 50, 269, 50, 9);
    Line(50, 50, 50, 150, 9);
    Line(51, 150, 269, 150, 0);
    Line(269, 51, 269, 150, 0);
    Box(55, 118, 264, 142, 0);
    Line(55, 118, 55, 142, 9);
    Line(55, 118, 264, 118, 9);
    Box(55, 68, 190, 110, 9);
    Line(55, 110, 190, 110, 0);
    Line(190, 68, 190, 110, 0);
    Box(200, 68, 264, 110, 9);
    Line(200, 110, 264, 110, 0);
    Line(264, 68, 264, 110, 0);
    Say("NIMI", 60, 66);
    Line(55, 68, 55, 60, 9);
    Line(55, 60, 90, 60, 9);
    Line(90, 60, 98, 68, 0);
    Line(56, 68, 97, 68, 1);
    Say("MAA", 205, 66);
    Line(200, 68, 200, 60, 9);
    Line(200, 60, 235, 60, 9);
    Line(235, 60, 243, 68, 0);
    Line(201, 68, 242, 68, 1);
    for (int n = 1; n <= 5; ++n) Say(" " + std::to_string(n), 55, Row(n));
  }

  static float Row(int n) { return 75.0f + 8.0f * float(n - 1); }

  SetUpPicture& Message(const std::string& first, const std::string& second = "") {
    Fill(56, 119, 263, 141, 1);
    Say(first, 60, 125);
    Say(second, 60, 133);
    return *this;
  }
  SetUpPicture& NamePrompt(int n) {
    return Message("PELAAJA " + std::to_string(n) + ", KIRJOITA NIMESI JA", "PAINA ENTER.");
  }
  SetUpPicture& CountryPrompt(int n) {
    return Message("PELAAJA " + std::to_string(n) + ", VALITSE MAASI", "NUOLILLA JA PAINA ENTER.");
  }
  // The row being typed: a green strip with the name so far.
  SetUpPicture& Typing(int n, const std::string& name) {
    Fill(60, Row(n) - 4, 185, Row(n), 2);
    Fill(205, Row(n) - 4, 259, Row(n), 2);
    Say(name, 75, Row(n));
    Say(" " + std::to_string(n), 55, Row(n));
    return *this;
  }
  // The country field while a country is chosen.
  SetUpPicture& Choosing(int n, const std::string& country) {
    Fill(205, Row(n) - 4, 259, Row(n), 2);
    Say(country, 209, Row(n));
    return *this;
  }
  SetUpPicture& Done(int n, const std::string& name, const std::string& country) {
    Fill(60, Row(n) - 4, 185, Row(n), 1);
    Fill(205, Row(n) - 4, 259, Row(n), 1);
    Say(name, 75, Row(n));
    Say(country, 209, Row(n));
    Say(" " + std::to_string(n), 55, Row(n));
    return *this;
  }
};

}  // namespace vartola::testing
