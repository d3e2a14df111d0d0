// Helpers of the unit tests: a scratch directory, whole-file reads and
// writes, a back end that the tests steer poll by poll, and pictures of small
// screen areas.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "shared/failure.h"
#include "shared/host.h"
#include "shared/keyboard.h"
#include "shared/machine.h"
#include "shared/screen.h"
#include "tests/support/temp_dir.h"

namespace vartola::testing {

namespace fs = std::filesystem;

// The message of the failure that a call raises, or "" when it raises none.
template <typename F>
std::string FailureOf(F&& call) {
  try {
    call();
  } catch (const Failure& failure) {
    return std::string(failure.Message());
  }
  return "";
}

// A back end for the tests: keys are handed in at chosen polls, the console
// and the events are recorded, and the run is stopped after max_polls polls.
class FakeHost : public Host {
 public:
  // Keys that enter the queue just before the poll of that number (1 = first).
  std::map<long, std::vector<Key>> keys_at_poll;
  long max_polls = 10000;
  std::string console;
  std::vector<std::string> events;
  long polls = 0, frames = 0, pauses = 0;
  // The display as the program left it to the command line.
  Mode ended_mode = Mode::Graphics;
  Screen::TextPage ended_text{};
  std::pair<int, int> ended_cursor;
  int ended_attribute = -1;
  // Called on every frame, with the screen as the monitor gets it.
  std::function<void(const Screen&)> on_frame;
  // Called after every poll, with the queue as it stands.
  std::function<void(const Screen&, KeyQueue&)> after_poll;

  void ProgramStarting(const ProgramInfo& program, const Screen&) override {
    events.push_back("start " + std::string(program.name));
  }
  void Frame(const Screen& screen) override {
    ++frames;
    if (on_frame) on_frame(screen);
  }
  void BeforePoll(const Screen&, KeyQueue& keys) override {
    ++polls;
    if (auto it = keys_at_poll.find(polls); it != keys_at_poll.end()) {
      for (const Key& key : it->second) keys.Push(key);
    }
    if (polls > max_polls) throw HostStop{3};
  }
  void AfterPoll(const Screen& screen, KeyQueue& keys) override {
    if (after_poll) after_poll(screen, keys);
  }
  void Pause(const Screen&, long) override { ++pauses; }
  double SecondsSinceMidnight() override { return 43200.5; }
  void Console(std::string_view bytes) override { console.append(bytes); }
  void ProgramEnded(const Screen& screen) override {
    events.push_back("ended");
    ended_mode = screen.mode();
    ended_text = screen.text();
    ended_cursor = {screen.cursor_row(), screen.cursor_column()};
    ended_attribute = screen.text_attribute();
  }
  void ErrorReported(std::string_view message) override {
    events.push_back("error " + std::string(message));
  }
  void ReminderTaken() override { events.push_back("reminder"); }
};

// A program of the tests: its main sequence is any callable.
struct TestProgram {
  explicit TestProgram(std::function<void(Machine&)> body, std::string_view data = {})
      : info{"test", "TESTPROG", &Trampoline, data} {
    Current() = std::move(body);
  }
  ProgramInfo info;

 private:
  static std::function<void(Machine&)>& Current() {
    static std::function<void(Machine&)> body;
    return body;
  }
  static void Trampoline(Machine& m) { Current()(m); }
};

// The pixels of the active page in a rectangle, one string a row: '#' for
// the given colour, '.' for any other.
inline std::vector<std::string> Picture(const Screen& s, int left, int top, int right, int bottom,
                                        int colour) {
  std::vector<std::string> rows;
  for (int y = top; y <= bottom; ++y) {
    std::string row;
    for (int x = left; x <= right; ++x) row += s.GetPixel(x, y) == colour ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

inline int CountColour(const Screen::Page& page, int colour) {
  int n = 0;
  for (std::uint8_t p : page) n += p == colour;
  return n;
}

// The characters of one text row (1-25).
inline std::string TextRow(const Screen::TextPage& text, int row) {
  std::string out;
  for (int c = 0; c < Screen::kColumns; ++c) out += char(text[(row - 1) * 80 + c].ch);
  return out;
}
inline std::string TextRow(const Screen& s, int row) {
  return TextRow(s.text(), row);
}

inline std::uint8_t AttrAt(const Screen& s, int row, int column) {
  return s.text()[(row - 1) * 80 + (column - 1)].attr;
}

// Everything that the monitor and the drawing state hold, for checks that an
// operation changed nothing.
struct ScreenState {
  explicit ScreenState(const Screen& s)
      : mode(s.mode()),
        active(s.active_page()),
        visible(s.visible_page()),
        text(s.text()),
        dac(s.dac()),
        point(s.current_point()),
        colour(s.drawing_colour()),
        row(s.cursor_row()),
        column(s.cursor_column()),
        top(s.window_top()),
        bottom(s.window_bottom()),
        attr(s.text_attribute()) {
    for (int p = 0; p < Screen::kPages; ++p) pages.push_back(s.page(p));
  }
  Mode mode;
  int active, visible;
  std::vector<Screen::Page> pages;
  Screen::TextPage text;
  std::array<Rgb, 256> dac;
  Point point;
  int colour, row, column, top, bottom;
  std::uint8_t attr;
  bool operator==(const ScreenState&) const = default;
};

}  // namespace vartola::testing
