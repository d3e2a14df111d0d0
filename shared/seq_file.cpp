// The file table. Input files are read through stdio; output files are kept
// in memory and written out at CloseAll into a neighbour file that is renamed
// over the final name once it is complete (a device such as /dev/full is
// written directly: there is nothing to rename over).
#include "shared/seq_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shared/failure.h"

namespace vartola {

namespace fs = std::filesystem;

struct SeqFile::Open {
  bool output = false;
  std::FILE* in = nullptr;
  bool at_end = false;  // a 0x1A was read: nothing after it counts
  // output
  int fd = -1;
  fs::path final_path;
  fs::path temp_path;  // empty when written directly
  std::string pending;

  ~Open() {
    if (in) std::fclose(in);
    if (fd >= 0) ::close(fd);
  }
};

namespace {

constexpr std::string_view kTempSuffix = ".new";

Error FromErrno(int err) {
  switch (err) {
    case ENOENT:
      return Error::FileNotFound;
    case ENOTDIR:
      return Error::PathNotFound;
    case EMFILE:
    case ENFILE:
      return Error::TooManyFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Error::DiskFull;
    default:
      return Error::PathFileAccessError;
  }
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

// ? matches one character, * any run; letters without regard to case.
bool Matches(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') {
    for (std::size_t skip = 0; skip <= name.size(); ++skip) {
      if (Matches(pattern.substr(1), name.substr(skip))) return true;
    }
    return false;
  }
  if (name.empty()) return false;
  if (pattern[0] != '?' && !SameIgnoringCase(pattern.substr(0, 1), name.substr(0, 1))) return false;
  return Matches(pattern.substr(1), name.substr(1));
}

int FileNumber(double number) {
  const int n = Whole(number);
  if (n < 1 || n > SeqFile::kMaxFileNumber) Fail(Error::BadFileNameOrNumber);
  return n;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

SeqFile::SeqFile(fs::path dir) : dir_(std::move(dir)) {}

SeqFile::~SeqFile() {
  AbandonAll();
}

fs::path SeqFile::Resolve(const Text& name) const {
  const fs::path path = dir_ / fs::path(name);
  std::error_code ec;
  if (name.empty() || !fs::is_directory(path.parent_path(), ec)) Fail(Error::PathNotFound);
  return path;
}

std::optional<fs::path> SeqFile::FindExisting(const Text& name) const {
  const fs::path path = Resolve(name);
  std::error_code ec;
  if (fs::exists(fs::symlink_status(path, ec))) return path;
  const std::string wanted = path.filename().string();
  for (const auto& entry : fs::directory_iterator(path.parent_path(), ec)) {
    if (SameIgnoringCase(entry.path().filename().string(), wanted)) return entry.path();
  }
  return std::nullopt;
}

std::string SeqFile::ReadWhole(const Text& name, std::size_t max_bytes) const {
  const auto path = FindExisting(name);
  if (!path) Fail(Error::FileNotFound);
  std::error_code ec;
  if (fs::is_directory(*path, ec)) Fail(Error::PathFileAccessError);
  std::FILE* f = std::fopen(path->c_str(), "rb");
  if (!f) Fail(FromErrno(errno));
  std::string bytes(max_bytes, '\0');
  const std::size_t got = std::fread(bytes.data(), 1, max_bytes, f);
  const bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) Fail(Error::PathFileAccessError);
  bytes.resize(got);
  return bytes;
}

SeqFile::Open& SeqFile::Take(double number, bool output) {
  const int n = FileNumber(number);
  if (!files_[n]) Fail(Error::BadFileNameOrNumber);
  if (files_[n]->output != output) Fail(Error::BadFileMode);
  return *files_[n];
}

void SeqFile::OpenInput(const Text& name, double number) {
  const int n = FileNumber(number);
  if (files_[n]) Fail(Error::FileAlreadyOpen);
  const auto path = FindExisting(name);
  if (!path) Fail(Error::FileNotFound);
  std::error_code ec;
  if (fs::is_directory(*path, ec)) Fail(Error::PathFileAccessError);
  std::FILE* f = std::fopen(path->c_str(), "rb");
  if (!f) Fail(FromErrno(errno));
  auto file = std::make_unique<Open>();
  file->in = f;
  files_[n] = std::move(file);
}

void SeqFile::OpenOutput(const Text& name, double number) {
  const int n = FileNumber(number);
  if (files_[n]) Fail(Error::FileAlreadyOpen);
  const fs::path target = FindExisting(name).value_or(Resolve(name));

  auto file = std::make_unique<Open>();
  file->output = true;
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) Fail(Error::PathFileAccessError);
  if (exists && !S_ISREG(st.st_mode)) {
    // A device: written directly.
    file->fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (file->fd < 0) Fail(FromErrno(errno));
    file->final_path = target;
  } else {
    if (exists && ::access(target.c_str(), W_OK) != 0) Fail(FromErrno(errno));
    // Through a link, the file it points to is replaced and the link kept.
    std::error_code ec;
    fs::path real = fs::is_symlink(target, ec) ? fs::weakly_canonical(target, ec) : target;
    if (ec) real = target;
    file->final_path = real;
    file->temp_path = real;
    file->temp_path += kTempSuffix;
    file->fd = ::open(file->temp_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file->fd < 0) Fail(FromErrno(errno));
    if (exists) ::fchmod(file->fd, st.st_mode & 07777);
  }
  files_[n] = std::move(file);
}

void SeqFile::Write(Open& file, std::string_view bytes) {
  file.pending.append(bytes);
}

void SeqFile::PrintNumber(double number, double value) {
  Open& file = Take(number, true);
  Write(file, NumberText(value) + " \r\n");
}

void SeqFile::WriteText(double number, const Text& text) {
  Open& file = Take(number, true);
  Write(file, "\"" + text + "\"\r\n");
}

float SeqFile::InputNumber(double number) {
  Open& file = Take(number, false);
  std::FILE* in = file.in;
  const auto next = [&file, in] {
    if (file.at_end) return EOF;
    const int c = std::fgetc(in);
    if (c == 0x1A) file.at_end = true;  // 0x1A counts as the end of the file
    return file.at_end ? EOF : c;
  };
  int c = next();
  while (c == ' ') c = next();
  if (c == EOF) Fail(Error::InputPastEndOfFile);

  std::string field;
  while (c != EOF && c != ' ' && c != ',' && c != '\r') {
    field += static_cast<char>(c);
    c = next();
  }
  while (c == ' ') c = next();
  if (c == '\r') {
    c = next();
    if (c != '\n' && c != EOF) std::ungetc(c, in);
  } else if (c != ',' && c != EOF) {
    std::ungetc(c, in);
  }

  // The decimal number that the field begins with; none gives 0.
  std::size_t end = 0;
  if (end < field.size() && (field[end] == '+' || field[end] == '-')) ++end;
  const std::size_t digits_from = end;
  while (end < field.size() && std::isdigit(static_cast<unsigned char>(field[end]))) ++end;
  std::size_t mantissa = end - digits_from;
  if (end < field.size() && field[end] == '.') {
    ++end;
    const std::size_t from = end;
    while (end < field.size() && std::isdigit(static_cast<unsigned char>(field[end]))) ++end;
    mantissa += end - from;
  }
  if (mantissa == 0) return 0.0f;
  if (end < field.size() && (field[end] == 'E' || field[end] == 'e')) {
    std::size_t e = end + 1;
    if (e < field.size() && (field[e] == '+' || field[e] == '-')) ++e;
    const std::size_t from = e;
    while (e < field.size() && std::isdigit(static_cast<unsigned char>(field[e]))) ++e;
    if (e > from) end = e;
  }
  const double value = std::strtod(field.substr(0, end).c_str(), nullptr);
  if (!(std::fabs(value) <= 3.4028234663852886e38)) Fail(Error::Overflow);
  return static_cast<float>(value);
}

void SeqFile::CloseAll() {
  std::optional<Error> first;
  for (auto& slot : files_) {
    if (!slot) continue;
    std::unique_ptr<Open> file = std::move(slot);
    if (!file->output) continue;
    std::string_view bytes = file->pending;
    int err = 0;
    if (faults_.fail_writes_after >= 0 && long(bytes.size()) > faults_.fail_writes_after) {
      WriteAll(file->fd, bytes.substr(0, faults_.fail_writes_after));
      err = ENOSPC;
    } else if (!WriteAll(file->fd, bytes)) {
      err = errno;
    } else if (!file->temp_path.empty() && ::fsync(file->fd) != 0) {
      err = errno;
    }
    if (::close(file->fd) != 0 && err == 0) err = errno;
    file->fd = -1;
    if (err == 0 && !file->temp_path.empty() &&
        ::rename(file->temp_path.c_str(), file->final_path.c_str()) != 0) {
      err = errno;
    }
    if (err != 0) {
      if (!first) first = FromErrno(err);
      if (!file->temp_path.empty()) ::unlink(file->temp_path.c_str());
    }
  }
  if (first) Fail(*first);
}

void SeqFile::AbandonAll() {
  for (auto& slot : files_) {
    if (slot && slot->output && !slot->temp_path.empty()) {
      ::close(slot->fd);
      slot->fd = -1;
      ::unlink(slot->temp_path.c_str());
    }
    slot.reset();
  }
}

void SeqFile::DeleteFile(const Text& name) {
  const fs::path path = Resolve(name);
  const std::string pattern = path.filename().string();
  std::error_code ec;
  if (pattern.find_first_of("?*") == std::string::npos) {
    const auto found = FindExisting(name);
    if (!found) Fail(Error::FileNotFound);
    if (fs::is_directory(fs::symlink_status(*found, ec))) Fail(Error::PathFileAccessError);
    if (::unlink(found->c_str()) != 0) Fail(FromErrno(errno));
    return;
  }
  bool any = false;
  for (const auto& entry : fs::directory_iterator(path.parent_path(), ec)) {
    if (entry.is_directory(ec) || !Matches(pattern, entry.path().filename().string())) continue;
    if (::unlink(entry.path().c_str()) != 0) Fail(FromErrno(errno));
    any = true;
  }
  if (!any) Fail(Error::FileNotFound);
}

}  // namespace vartola
