// A program's run: its main sequence, and the three ways it can end. EndProgram
// and RunProgram unwind out of the program as exceptions; a failure goes to the
// program's failure route if it armed one, else to the error report.
#include "shared/machine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "shared/program_file.h"

namespace vartola {

namespace fs = std::filesystem;

namespace {

struct EndRequest {
  int exit_code;
};
struct ChainRequest {
  fs::path file;
  Text name;
};

bool EndsWithExe(const Text& name) {
  if (name.size() < 4) return false;
  const Text tail = Upper(name.substr(name.size() - 4));
  return tail == ".EXE";
}

// A small stable number for where a failure was raised.
unsigned Segment(const char* file) {
  std::string_view name = file;
  if (const auto slash = name.rfind('/'); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  unsigned h = 0x1505;
  for (char c : name) h = (h * 33 + static_cast<unsigned char>(c)) & 0xFFFF;
  return h;
}

}  // namespace

Machine::Machine(Host& host, const ProgramInfo& program, fs::path dir,
                 std::vector<std::string> words)
    : files(std::move(dir)),
      data(program.data_list),
      host_(host),
      program_(program),
      words_(std::move(words)) {
  screen.SetFrameCallback([this] { host_.Frame(screen); });
  screen.SetBeepCallback([this] { host_.Beep(); });
}

Text Machine::PollKey() {
  long long arrival_tick = 0;
  return PollKey(arrival_tick);
}

Text Machine::PollKey(long long& arrival_tick) {
  host_.BeforePoll(screen, keys_);
  arrival_tick = kUnknownTick;
  const auto key = keys_.Pop(&arrival_tick, &last_key_repeated_);
  if (!key) last_key_repeated_ = false;
  // The clock is asked only for a key: an empty poll has no tick to tell.
  if (key && arrival_tick == kUnknownTick) arrival_tick = host_.RefreshTicks();
  host_.AfterPoll(screen, keys_);
  return key ? key->AsText() : Text{};
}

float Machine::SecondsSinceMidnight() {
  return static_cast<float>(host_.SecondsSinceMidnight());
}

void Machine::CountTo(long last) {
  host_.Pause(screen, last + 1);
}

void Machine::LoadMemoryImage(const Text& name, std::span<std::uint8_t> buffer) {
  constexpr std::size_t kHeader = 7;
  const std::string bytes = files.ReadWhole(name, kHeader + 0xFFFF);
  if (bytes.size() < kHeader || static_cast<unsigned char>(bytes[0]) != 0xFD) {
    Fail(Error::BadFileMode);
  }
  const std::size_t length =
      static_cast<unsigned char>(bytes[5]) | static_cast<unsigned char>(bytes[6]) << 8;
  // More data than the buffer holds is refused: nothing is stored past it.
  if (length > buffer.size() || bytes.size() - kHeader < length) Fail(Error::BadFileMode);
  std::copy_n(bytes.begin() + kHeader, length, buffer.begin());
}

void Machine::EndProgram() {
  files.CloseAll();
  screen.RestoreStartMode();
  throw EndRequest{0};
}

fs::path FindProgramFile(const fs::path& dir, const Text& name) {
  SeqFile lookup(dir);
  // The game's own program (the name without ".exe" exactly) first, then the
  // name as given, and only then another case of either: a foreign
  // "LOPPU.EXE" never wins over the game's own loppu.
  const bool exe = EndsWithExe(name);
  const Text stem = exe ? name.substr(0, name.size() - 4) : Text();
  std::optional<fs::path> file = exe ? lookup.FindExact(stem) : std::nullopt;
  if (!file) file = lookup.FindExisting(name);
  if (!file && exe) file = lookup.FindExisting(stem);
  if (!file) Fail(Error::FileNotFound);
  struct stat st {};
  if (::stat(file->c_str(), &st) != 0) Fail(Error::FileNotFound);
  if (S_ISDIR(st.st_mode)) Fail(Error::PathFileAccessError);
  if (!S_ISREG(st.st_mode)) Fail(Error::BadFileMode);
  const int fd = ::open(file->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    Fail(errno == EMFILE || errno == ENFILE ? Error::TooManyFiles : Error::PathFileAccessError);
  struct stat opened {};
  const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
  const bool startable = regular && IsStartable(fd, dir);
  ::close(fd);
  if (!regular) Fail(Error::BadFileMode);
  if (::access(file->c_str(), X_OK) != 0) Fail(Error::PathFileAccessError);
  // Refused here, while nothing of the running program has changed.
  if (!startable) Fail(Error::BadFileMode);
  return *file;
}

void Machine::RunProgram(const Text& name) {
  fs::path file = FindProgramFile(files.dir(), name);
  files.CloseAll();
  screen.RestoreStartMode();
  throw ChainRequest{std::move(file), name};
}

std::string ErrorReportText(const Failure& failure, std::string_view module_name) {
  std::string module(module_name.substr(0, 8));
  module.resize(8, ' ');
  char address[16];
  std::snprintf(address, sizeof address, "%04X:%04X", Segment(failure.where.file_name()),
                static_cast<unsigned>(failure.where.line() & 0xFFFF));
  return "\r\n" + std::string(failure.Message()) + " in module " + module + " at address " +
         address + "\r\n";
}

namespace {

// Also the keys that the back end holds and has not handed over yet.
void EmptyKeyboard(Machine& m) {
  m.host().DiscardKeys();
  m.keys().Clear();
}

[[noreturn]] void ErrorReport(Machine& m, const Failure& failure) {
  Host& host = m.host();
  host.ErrorReported(failure.Message());
  const std::string report = ErrorReportText(failure, m.program().module_name);
  const std::string prompt = "\r\nHit any key to return to system";
  host.Console(report + prompt);
  // The window shows the report on the text screen.
  m.screen.SetMode(0);
  m.screen.SetTextColour(7, 0);
  // On the screen as on the console: a CR LF is one line end, not two.
  std::string shown = report + prompt;
  std::erase(shown, '\n');
  m.screen.PrintText(shown, false);
  host.Pause(m.screen, 40000);  // a short pause: about 0.2 s in the window
  EmptyKeyboard(m);
  while (m.PollKey().empty()) {
  }
  EmptyKeyboard(m);
  host.Console("\r\n");
  m.screen.PrintText("", true);
  try {
    m.files.CloseAll();
  } catch (const Failure&) {
    m.files.AbandonAll();
  }
  m.screen.RestoreStartMode();
  throw EndRequest{255};
}

void Settle(Machine& m, const Failure& failure, FailureRoute route) {
  if (!route) ErrorReport(m, failure);
  try {
    route(m);
    m.EndProgram();
  } catch (const Failure& again) {
    ErrorReport(m, again);
  }
}

}  // namespace

struct Runner {
  static FailureRoute TakeRoute(Machine& m) { return std::exchange(m.route_, nullptr); }
};

Outcome Run(Host& host, const ProgramInfo& program, const fs::path& dir,
            std::vector<std::string> words) {
  Machine m(host, program, dir, std::move(words));
  try {
    host.ProgramStarting(program, m.screen);
    try {
      program.main(m);
      m.EndProgram();
    } catch (const Failure& failure) {
      Settle(m, failure, Runner::TakeRoute(m));
    }
  } catch (const EndRequest& end) {
    host.ProgramEnded(m.screen);
    return {Outcome::Kind::Ended, end.exit_code, {}, {}};
  } catch (const ChainRequest& chain) {
    return {Outcome::Kind::Chained, 0, chain.file, chain.name};
  } catch (const HostStop& stop) {
    m.files.AbandonAll();
    // The back end has stopped: no more frames go to it.
    m.screen.SetFrameCallback(nullptr);
    m.screen.RestoreStartMode();
    return {Outcome::Kind::Stopped, stop.exit_code, {}, {}};
  }
  return {};
}

}  // namespace vartola
