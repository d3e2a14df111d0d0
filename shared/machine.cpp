// A program's run: its main sequence, and the three ways it can end. EndProgram
// and RunProgram unwind out of the program as exceptions; a failure goes to the
// program's failure route if it armed one, else to the error report.
#include "shared/machine.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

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

// The first bytes of a file, as many as there are up to the array's size.
using Head = std::array<unsigned char, 256>;
std::size_t ReadHead(int fd, Head& head) {
  const ssize_t got = ::pread(fd, head.data(), head.size(), 0);
  return got < 0 ? 0 : static_cast<std::size_t>(got);
}

// The ELF header fields that say which machine a program is for: class, byte
// order and machine number, as this program's own file has them.
struct ElfKind {
  unsigned char elf_class = 0, data = 0;
  std::uint16_t machine = 0;
  bool operator==(const ElfKind&) const = default;
};

std::optional<ElfKind> KindOf(const Head& head, std::size_t size) {
  if (size < sizeof(Elf32_Ehdr) || std::memcmp(head.data(), ELFMAG, SELFMAG) != 0) {
    return std::nullopt;
  }
  // e_type and e_machine lie at the same place in both classes.
  std::uint16_t type = 0, machine = 0;
  std::memcpy(&type, head.data() + offsetof(Elf64_Ehdr, e_type), sizeof type);
  std::memcpy(&machine, head.data() + offsetof(Elf64_Ehdr, e_machine), sizeof machine);
  if (head[EI_DATA] != (std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB)) {
    type = static_cast<std::uint16_t>(type >> 8 | type << 8);
    machine = static_cast<std::uint16_t>(machine >> 8 | machine << 8);
  }
  if (type != ET_EXEC && type != ET_DYN) return std::nullopt;
  return ElfKind{head[EI_CLASS], head[EI_DATA], machine};
}

const std::optional<ElfKind>& OwnKind() {
  static const std::optional<ElfKind> kind = [] {
    std::optional<ElfKind> own;
    const int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      Head head{};
      own = KindOf(head, ReadHead(fd, head));
      ::close(fd);
    }
    return own;
  }();
  return kind;
}

// A script's interpreter: the first word after "#!", found from dir when it
// is not a full path.
fs::path Interpreter(const Head& head, std::size_t size, const fs::path& dir) {
  std::size_t at = 2;
  while (at < size && (head[at] == ' ' || head[at] == '\t')) ++at;
  std::string word;
  while (at < size && head[at] != ' ' && head[at] != '\t' && head[at] != '\n' && head[at] != 0) {
    word += static_cast<char>(head[at++]);
  }
  if (word.empty()) return {};
  const fs::path path(word);
  return path.is_absolute() ? path : dir / path;
}

// Whether this machine can start the file: a program of its own kind, or a
// script whose interpreter is there to run it. An old DOS program is neither.
bool Startable(int fd, const fs::path& dir) {
  Head head{};
  const std::size_t size = ReadHead(fd, head);
  if (size >= 2 && head[0] == '#' && head[1] == '!') {
    const fs::path interpreter = Interpreter(head, size, dir);
    struct stat st {};
    return !interpreter.empty() && ::stat(interpreter.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(interpreter.c_str(), X_OK) == 0;
  }
  const std::optional<ElfKind> kind = KindOf(head, size);
  if (!kind) return false;
  const std::optional<ElfKind>& own = OwnKind();
  return !own || *kind == *own;
}

}  // namespace

Machine::Machine(Host& host, const ProgramInfo& program, fs::path dir)
    : files(std::move(dir)), data(program.data_list), host_(host), program_(program) {
  screen.SetFrameCallback([this] { host_.Frame(screen); });
  screen.SetBeepCallback([this] { host_.Beep(); });
}

Text Machine::PollKey() {
  host_.BeforePoll(screen, keys_);
  const auto key = keys_.Pop();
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
  std::optional<fs::path> file = lookup.FindExisting(name);
  if (!file && EndsWithExe(name)) file = lookup.FindExisting(name.substr(0, name.size() - 4));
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
  const bool startable = regular && Startable(fd, dir);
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

Outcome Run(Host& host, const ProgramInfo& program, const fs::path& dir) {
  Machine m(host, program, dir);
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
