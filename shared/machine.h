// The machine that a program runs on: the screen, the keyboard, the clock,
// random numbers, files, its data list, and the ways a program ends.
//
// A program is a function over a Machine. It ends by EndProgram, by
// RunProgram (the next program takes its place) or by a failure; all three
// unwind out of the program's code as exceptions and are settled in Run(),
// which closes the files and gives the display back in text mode.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/data_list.h"
#include "shared/failure.h"
#include "shared/host.h"
#include "shared/keyboard.h"
#include "shared/random.h"
#include "shared/screen.h"
#include "shared/seq_file.h"
#include "shared/text.h"

namespace vartola {

class Machine;

struct ProgramInfo {
  std::string_view name;         // as vartola-run knows it: "varto"
  std::string_view module_name;  // for the error report, at most 8 characters
  void (*main)(Machine&);
  std::string_view data_list = {};  // the program's built-in data lines
  // The words the program takes after its name (the game folder's take
  // none), and why such words are refused (empty: they are fine), asked
  // before the program starts.
  int word_count = 0;
  std::string (*refusal)(std::span<const std::string> words) = nullptr;
};

using FailureRoute = void (*)(Machine&);

class Machine {
 public:
  Machine(Host& host, const ProgramInfo& program, std::filesystem::path dir,
          std::vector<std::string> words = {});

  Screen screen;
  SeqFile files;
  Random random;
  DataList data;

  Text PollKey();
  // The same, with the refresh tick in which the key arrived (for a key whose
  // back end does not know it, the tick of the poll).
  Text PollKey(long long& arrival_tick);
  // Whether the key the last poll took came from a key held down (only the
  // window knows; a key script never repeats).
  bool last_key_repeated() const { return last_key_repeated_; }
  long long RefreshTicks() { return host_.RefreshTicks(); }
  float SecondsSinceMidnight();
  // The same clock unrounded, for measuring the frame rate.
  double PreciseSeconds() { return host_.SecondsSinceMidnight(); }
  void Randomize(double seed) { random.Randomize(seed); }
  float NextRandom() { return random.NextRandom(); }
  Text ReadData() { return data.ReadData(); }
  // A square-wave tone and a noise burst of the PC speaker; they play after
  // the sounds before them, while the program goes on. A length of 0 or less
  // is no sound; a pitch out of hearing (under 20 Hz, over 22 050 Hz) is a
  // rest of its length.
  void Tone(int hz, int ms) {
    if (ms > 0) host_.Tone(hz, ms);
  }
  void Noise(int ms) {
    if (ms > 0) host_.Noise(ms);
  }
  // The program's empty counting loop (a pause of its own making).
  void CountTo(long last);
  // Reads a memory-image file's data into the buffer.
  void LoadMemoryImage(const Text& name, std::span<std::uint8_t> buffer);

  void SetFailureRoute(FailureRoute route) { route_ = route; }
  [[noreturn]] void EndProgram();
  [[noreturn]] void RunProgram(const Text& name);

  Host& host() { return host_; }
  KeyQueue& keys() { return keys_; }
  const ProgramInfo& program() const { return program_; }
  // The words it was started with.
  const std::vector<std::string>& words() const { return words_; }

 private:
  friend struct Outcome;
  friend struct Runner;
  Host& host_;
  const ProgramInfo& program_;
  std::vector<std::string> words_;
  KeyQueue keys_;
  bool last_key_repeated_ = false;
  FailureRoute route_ = nullptr;
};

// How a run of one program ended.
struct Outcome {
  enum class Kind { Ended, Chained, Stopped } kind = Kind::Ended;
  int exit_code = 0;
  std::filesystem::path next;  // the program file to start, when Chained
  Text next_name;              // the name as the program passed it
};

// Runs a program from its start to its end on the given back end.
Outcome Run(Host& host, const ProgramInfo& program, const std::filesystem::path& dir,
            std::vector<std::string> words = {});

// The file that RunProgram would start for a name: looked up in dir without
// regard to case, first as given, then without its ".exe" ending. Raises the
// errors of a program that cannot be started.
std::filesystem::path FindProgramFile(const std::filesystem::path& dir, const Text& name);

// The error report's console text for a failure in a module.
std::string ErrorReportText(const Failure& failure, std::string_view module_name);

}  // namespace vartola
