// vartola-run: runs the programs of the game folder headless, fed by a key
// script, and writes exact snapshots of what the monitor would show.
//
//   vartola-run [--dir DIR] [--keys FILE] [--snaps DIR] [--follow] [--max-steps N]
//               [--clock SECONDS] PROGRAM [WORD...]
//
// Only a program that takes words (katso: CODE NAME COUNTRY) is given them.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/headless/key_script.h"
#include "tools/programs.h"

namespace {

using namespace vartola;
namespace fs = std::filesystem;

// Returns 2 so that a caller can report and leave main in one statement; a refused word list gives
// 1 instead.
int Usage(const std::string& why) {
  std::cerr << "vartola-run: " << why << "\n"
            << "usage: vartola-run [--dir DIR] [--keys FILE] [--snaps DIR] [--follow]"
               " [--max-steps N]\n"
               "                   [--clock SECONDS] PROGRAM [WORD...]\n"
            << "programs:";
  for (const ProgramInfo* p : GamePrograms()) std::cerr << ' ' << p->name;
  std::cerr << '\n';
  return 2;
}

// The program that a started file is: its name without ".exe", in lower case.
const ProgramInfo* ProgramOfFile(const fs::path& file) {
  std::string name = file.filename().string();
  // The cast to unsigned char matters because std::tolower is undefined for negative char values.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // With the lowering above, "PELI.EXE" becomes "peli"; a name that is only ".exe" stays whole.
  if (name.size() > 4 && name.ends_with(".exe")) name.resize(name.size() - 4);
  return FindGameProgram(name);
}

// SECONDS since midnight, in whole hundredths; nothing from a day's end on.
std::optional<long> ClockCentis(const std::string& text) {
  std::size_t used = 0;
  double seconds = 0;
  // std::stod skips leading white space and counts it in used, so " 5" has to be turned away here.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
  try {
    seconds = std::stod(text, &used);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // Comparing used with the length rejects trailing text such as "12x". std::stod also accepts
  // "nan", which would pass both range comparisons, hence the isfinite test.
  if (used != text.size() || !std::isfinite(seconds) || seconds < 0 || seconds >= 86400) {
    return std::nullopt;
  }
  // Rounding can reach the day's end: 86399.996 gives 8640000 hundredths, which the remainder
  // wraps to 0, midnight.
  return std::lround(seconds * 100) % (24L * 60 * 60 * 100);
}

}  // namespace

// The command line, the words, the directory and the key script are all checked before the host is
// built, so a mistake in them ends the run before any program starts.
int main(int argc, char** argv) {
  fs::path dir = ".";
  std::optional<fs::path> snaps;
  std::string keys_file;
  bool follow = false;
  long max_steps = 1000000;
  std::optional<long> clock_centis;
  std::string program_name;
  std::vector<std::string> words;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Advances the loop's own i, so the value is not read again as an argument; a missing one
    // throws into the catch below and ends in Usage.
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      return argv[++i];
    };
    try {
      // The first non-empty operand names the program and later ones become its words. Options may
      // also follow the name, so a word that starts with a dash needs "--" before it.
      if (options_end || arg.empty() || arg[0] != '-') {
        (program_name.empty() ? program_name : words.emplace_back()) = arg;
      } else if (arg == "--") {
        options_end = true;
      } else if (arg == "--dir") {
        dir = value();
      } else if (arg == "--keys") {
        keys_file = value();
      } else if (arg == "--snaps") {
        snaps = value();
      } else if (arg == "--follow") {
        follow = true;
      } else if (arg == "--max-steps") {
        max_steps = std::stol(value());
        if (max_steps < 1) return Usage("--max-steps must be at least 1");
      } else if (arg == "--clock") {
        clock_centis = ClockCentis(value());
        if (!clock_centis) return Usage("--clock takes seconds since midnight, 0 to 86399.99");
      } else {
        return Usage("unknown option " + arg);
      }
    } catch (const std::exception& e) {
      return Usage(e.what());
    }
  }
  if (program_name.empty()) return Usage("no program named");
  const ProgramInfo* program = FindGameProgram(program_name);
  if (!program) return Usage("no program " + program_name);
  // The count is settled before the words reach refusal.
  if (words.size() != static_cast<std::size_t>(program->word_count)) {
    if (program->word_count == 0)
      return Usage("one program only, and " + program_name + " takes no words");
    return Usage(program_name + " takes " + std::to_string(program->word_count) + " words");
  }
  // A program may have no refusal check; an empty answer from it means the words are accepted.
  if (program->refusal) {
    const std::string refused = program->refusal(words);
    if (!refused.empty()) {
      std::cerr << "vartola-run: " << program_name << ": " << refused << '\n';
      return 1;
    }
  }
  std::error_code ec;
  // The error_code form returns false on a failed lookup instead of throwing, which matters
  // outside a try block.
  if (!fs::is_directory(dir, ec)) return Usage("no directory " + dir.string());

  std::vector<ScriptCommand> script;
  try {
    if (keys_file == "-") {
      script = ParseKeyScript(std::cin);
    } else if (!keys_file.empty()) {
      std::ifstream in(keys_file);
      if (!in) return Usage("cannot read " + keys_file);
      script = ParseKeyScript(in);
    }
  } catch (const std::exception& e) {
    return Usage(e.what());
  }

  // Built once, outside the loop, so chained programs share one host and its script. Without
  // --snaps, the game folder is passed as the snapshot directory.
  HeadlessHost host(std::move(script), snaps.value_or(dir), max_steps, std::cout);
  if (clock_centis) host.SetClock(*clock_centis);
  try {
    for (;;) {
      // The exchange leaves words empty, so only the first program gets them and a chained one
      // starts with none.
      const Outcome outcome = Run(host, *program, dir, std::exchange(words, {}));
      switch (outcome.kind) {
        case Outcome::Kind::Ended:
          std::cout << "exit " << outcome.exit_code << std::endl;
          return outcome.exit_code;
        case Outcome::Kind::Stopped:
          return outcome.exit_code;
        case Outcome::Kind::Chained:
          std::cout << "chain " << outcome.next_name << std::endl;
          if (!follow) return 0;
          program = ProgramOfFile(outcome.next);
          if (!program) {
            std::cerr << "vartola-run: " << outcome.next.string()
                      << " is no program of the game folder\n";
            // A chain to an unknown program still counts as success, as does a chain without
            // --follow.
            return 0;
          }
          // Leaves only the switch; the loop then runs the new program.
          break;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "vartola-run: " << e.what() << '\n';
    return 2;
  }
}
