// Which files this machine can start: the ELF header of a program compared
// with this program's own, and the interpreter line of a script.
#include "shared/program_file.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace vartola {

namespace fs = std::filesystem;

namespace {

// The first bytes of a file, as many as there are up to the array's size.
using Head = std::array<unsigned char, 256>;
std::size_t ReadHead(int fd, Head& head) {
  const ssize_t got = ::pread(fd, head.data(), head.size(), 0);
  return got < 0 ? 0 : static_cast<std::size_t>(got);
}

// The ELF header fields that say which machine a program is for: class, byte
// order and machine number.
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

// This program's own kind, read once from its own file.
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

}  // namespace

bool IsStartable(int fd, const fs::path& dir) {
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

}  // namespace vartola
