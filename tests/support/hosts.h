// Stand-in back ends for the tests of every folder, and programs whose main
// sequence is any callable.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shared/host.h"
#include "shared/keyboard.h"
#include "shared/machine.h"
#include "shared/screen.h"

namespace vartola::testing {

// A back end that lets everything through and never waits: no keys, no
// console, the clock at midnight. Tests derive from it what they look at.
class StubHost : public Host {
 public:
  void Frame(const Screen&) override {}
  void BeforePoll(const Screen&, KeyQueue&) override {}
  void Pause(const Screen&, long) override {}
  double SecondsSinceMidnight() override { return 0; }
  void Console(std::string_view) override {}
};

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

}  // namespace vartola::testing
