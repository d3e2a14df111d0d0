/*
 * Turns a key script into a list of commands. The input is first read whole under the size limit,
 * then taken line by line, each line giving one command or none. A fault is thrown, so a caller
 * gets the complete list or nothing.
 */
#include "host/headless/key_script.h"

#include <sstream>
#include <stdexcept>

#include "shared/cp437.h"

namespace vartola {

namespace {

std::runtime_error Bad(int line, const std::string& why) {
  return std::runtime_error("key script line " + std::to_string(line) + ": " + why);
}

long Count(std::istringstream& words, int line) {
  long n = -1;
  // A failed read is caught by the stream's state and a negative number by the comparison; 0 is a
  // valid count.
  if (!(words >> n) || n < 0) throw Bad(line, "expected a count");
  return n;
}

// The whole script, read no further than one byte past the limit.
std::string ReadBounded(std::istream& in) {
  std::string bytes;
  char chunk[4096];
  // The last read comes up short and fails, yet gcount still tells what it got, so the test is on
  // the count: 5000 bytes come as 4096, then 904, then 0.
  while (bytes.size() <= kMaxKeyScriptBytes && in.read(chunk, sizeof chunk).gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (bytes.size() > kMaxKeyScriptBytes) {
    throw std::runtime_error("key script longer than " + std::to_string(kMaxKeyScriptBytes) +
                             " bytes");
  }
  return bytes;
}

}  // namespace

std::vector<ScriptCommand> ParseKeyScript(std::istream& input) {
  std::istringstream in(ReadBounded(input));
  std::vector<ScriptCommand> script;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    // With CRLF line ends the '\r' stays on the line, where a text command would take it as one
    // more key.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] == '#') continue;
    std::istringstream words(text.substr(first));
    std::string verb;
    words >> verb;
    // The kind starts as Keys, which the key and text branches rely on without setting it.
    ScriptCommand command;
    if (verb == "key") {
      std::string name;
      while (words >> name) {
        // Key names go first; a word that is no name must come to exactly one code page 437 byte.
        if (auto key = KeyByName(name)) {
          command.keys.push_back(*key);
          continue;
        }
        const std::string byte = Cp437FromUtf8(name);
        if (byte.size() != 1) throw Bad(line, "unknown key " + name);
        command.keys.push_back(Key::Char(static_cast<std::uint8_t>(byte[0])));
      }
    } else if (verb == "text") {
      // The rest of the line after "text ", one key per character.
      const std::size_t from = first + 4 < text.size() ? first + 5 : text.size();
      // Only one separator is skipped, so further spaces are keys: "text  a" with two spaces gives
      // a space and an a. A bare "text" gives a command without keys.
      for (char byte : Cp437FromUtf8(text.substr(from))) {
        command.keys.push_back(Key::Char(static_cast<std::uint8_t>(byte)));
      }
    } else if (verb == "polls") {
      command.kind = ScriptCommand::Kind::Polls;
      command.count = Count(words, line);
    } else if (verb == "frames") {
      command.kind = ScriptCommand::Kind::Frames;
      command.count = Count(words, line);
    } else if (verb == "snap") {
      command.kind = ScriptCommand::Kind::Snap;
      if (!(words >> command.name)) throw Bad(line, "snap needs a name");
    } else if (verb == "end") {
      command.kind = ScriptCommand::Kind::End;
    } else {
      throw Bad(line, "unknown command " + verb);
    }
    script.push_back(std::move(command));
  }
  return script;
}

}  // namespace vartola
