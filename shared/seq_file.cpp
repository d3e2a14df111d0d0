// The file table. Input files are read through stdio, and only regular files
// are opened for input, so a FIFO or a device never holds a program up.
//
// Output files are kept in memory and written out at CloseAll into a
// neighbour file that is renamed over the final name once it is complete. The
// neighbour is made fresh for each writer (a name of its own, created with
// O_EXCL and never through a link), so a link planted in the folder is never
// followed and two copies writing at once each put one whole file in place.
// Two cases are written in place instead: a device such as /dev/full (there
// is nothing to rename over) and a file that may be written in a folder that
// may not (there is no room for a neighbour).
//
// Each writer holds a lock on its neighbour while it writes, so a neighbour
// whose lock is free was left by a writer that was killed. After a rename
// the folder is synced too, so that a power loss keeps the new name.
#include "shared/seq_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "shared/failure.h"
#include "shared/numeric_field.h"
#include "shared/regular_file.h"

namespace vartola {

namespace fs = std::filesystem;

// How an output file reaches its name.
enum class Way {
  Neighbour,  // written beside it and renamed over it
  InPlace,    // a regular file rewritten from its start, cut to the new length
  Device,     // written straight to it
};

struct SeqFile::Open {
  bool output = false;
  FieldSource input;
  // output
  Way way = Way::Neighbour;
  int fd = -1;
  fs::path final_path;
  fs::path temp_path;  // the neighbour, when there is one
  std::string pending;
  bool careful = false;  // written while the folder was locked

  ~Open() {
    if (input.in) std::fclose(input.in);
    if (fd >= 0) ::close(fd);
  }
};

namespace {

constexpr std::string_view kTempSuffix = ".new";
constexpr int kNeighbourAttempts = 100;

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

// Writes the bytes; false with errno set when that fails. written counts
// what did get out.
bool WriteAll(int fd, std::string_view bytes, std::size_t& written) {
  written = 0;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// The fault hook's room, shared by every write of one file's writing out.
struct Room {
  long left = -1;  // -1: no limit
  int error = ENOSPC;
};

// Writes the bytes at the offset; false with errno set when that fails.
bool WriteAt(int fd, std::string_view bytes, off_t at, Room& room) {
  while (!bytes.empty()) {
    std::size_t chunk = bytes.size();
    if (room.left >= 0 && static_cast<long>(chunk) > room.left) {
      chunk = static_cast<std::size_t>(room.left);
      if (chunk == 0) {
        errno = room.error;
        return false;
      }
    }
    const ssize_t n = ::pwrite(fd, bytes.data(), chunk, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (room.left >= 0) room.left -= n;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    at += n;
  }
  return true;
}

bool ReadAt(int fd, std::string& bytes, off_t at) {
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, at + off_t(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// Rewrites a regular file where it stands so that a failure leaves its old
// bytes readable: the part past the old end goes first (a full disk shows
// there, before an old byte is touched), then the rest over the old bytes,
// which are put back if that fails. An errno, 0 when done.
int Rewrite(int fd, std::string_view bytes, Room& room) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  const std::size_t old_size = static_cast<std::size_t>(st.st_size);
  const std::size_t over = std::min(old_size, bytes.size());
  // A file that may be written but not read cannot be put back.
  std::string kept(over, '\0');
  const bool can_restore = ReadAt(fd, kept, 0);
  const auto fail = [&](int err, bool restore) {
    Room no_limit;
    if (restore && can_restore) WriteAt(fd, kept, 0, no_limit);
    if (::ftruncate(fd, static_cast<off_t>(old_size)) == 0) ::fsync(fd);
    return err;
  };
  if (bytes.size() > old_size &&
      !WriteAt(fd, bytes.substr(old_size), static_cast<off_t>(old_size), room)) {
    return fail(errno, false);
  }
  if (!WriteAt(fd, bytes.substr(0, over), 0, room)) return fail(errno, true);
  if (bytes.size() < old_size && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
    return fail(errno, true);
  }
  if (::fsync(fd) != 0) return errno;
  return 0;
}

// Opens a regular file that stands at the path for a rewrite in place:
// for reading too when it may be read, never through a link, never waiting.
int OpenForRewrite(const fs::path& path, bool careful) {
  constexpr int kFlags = O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
  int fd = careful ? ::open(path.c_str(), O_RDWR | kFlags) : -1;
  if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | kFlags);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !ClearNonBlocking(fd)) {
    ::close(fd);
    errno = EACCES;
    return -1;
  }
  return fd;
}

// A rename's new name is kept over a power loss only once its folder is
// synced. A folder that cannot be synced has done what it can.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Six letters or digits that no other writer is likely to pick.
std::string RandomTag() {
  static constexpr std::string_view kSymbols = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6] = {};
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    static unsigned serial = 0;
    const unsigned mix = static_cast<unsigned>(::getpid()) * 2654435761u + ++serial * 40503u;
    for (std::size_t i = 0; i < sizeof bytes; ++i)
      bytes[i] = static_cast<unsigned char>(mix >> (i * 5));
  }
  std::string tag;
  for (unsigned char b : bytes) tag += kSymbols[b % kSymbols.size()];
  return tag;
}

// Creates a new file of this writer's own beside the final one: a name made
// up here, created here and now, never through a link. Its mode is 0644 less
// the umask until the caller gives it the replaced file's. -1 with errno set
// when no such file can be made.
int CreateNeighbour(const fs::path& final_path, fs::path& temp_path) {
  for (int attempt = 0; attempt < kNeighbourAttempts; ++attempt) {
    fs::path candidate = final_path;
    candidate += ".";
    candidate += RandomTag();
    candidate += kTempSuffix;
    const int fd =
        ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      HoldAsWriter(fd);
      temp_path = std::move(candidate);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

// Whether a name is of a neighbour of the file: "lista.dat.k3x9q0.new".
bool IsNeighbourOf(std::string_view name, std::string_view file) {
  constexpr std::size_t kTag = 6;
  if (name.size() != file.size() + 1 + kTag + kTempSuffix.size()) return false;
  if (!name.starts_with(file) || name[file.size()] != '.' || !name.ends_with(kTempSuffix)) {
    return false;
  }
  for (char c : name.substr(file.size() + 1, kTag)) {
    if (!std::islower(static_cast<unsigned char>(c)) &&
        !std::isdigit(static_cast<unsigned char>(c)))
      return false;
  }
  return true;
}

// The neighbours of the file that writers killed on the way left behind:
// regular files of the neighbours' names that no live writer holds.
void RemoveLeftovers(const fs::path& final_path, const std::vector<fs::path>& entries) {
  const std::string file = final_path.filename().string();
  for (const fs::path& entry : entries) {
    if (!IsNeighbourOf(entry.filename().string(), file)) continue;
    const int fd = ::open(entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && NoWriterHolds(fd)) {
      ::unlink(entry.c_str());
    }
    ::close(fd);
  }
}

// A file to read: only a regular file is opened, and opening never waits (a
// FIFO with no writer, a device).
std::FILE* OpenForReading(const fs::path& path) {
  int error = 0;
  std::FILE* f = OpenRegularFile(path, error);
  if (!f) Fail(FromErrno(error));
  return f;
}

// The entries of a folder, for the searches without regard to case. A
// listing cut short for lack of file handles is "Too many files"; a folder
// that may not be listed has no entries to offer.
std::vector<fs::path> ListFolder(const fs::path& folder) {
  std::vector<fs::path> names;
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) {
    if (errno == EMFILE || errno == ENFILE) Fail(Error::TooManyFiles);
    return names;
  }
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.push_back(folder / name);
  }
  ::closedir(listing);
  return names;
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
  for (const fs::path& entry : ListFolder(path.parent_path())) {
    if (SameIgnoringCase(entry.filename().string(), wanted)) return entry;
  }
  return std::nullopt;
}

std::string SeqFile::ReadWhole(const Text& name, std::size_t max_bytes) const {
  const auto path = FindExisting(name);
  if (!path) Fail(Error::FileNotFound);
  int error = 0;
  auto bytes = ReadRegularFile(*path, max_bytes, error);
  if (!bytes) Fail(FromErrno(error));
  return std::move(*bytes);
}

FileRead SeqFile::ReadIfThere(const Text& name, std::size_t max_bytes) const {
  FileRead read;
  try {
    read.bytes = ReadWhole(name, max_bytes);
    read.state = FileRead::State::Read;
  } catch (const Failure& failure) {
    // Not there, or gone since it was found (a link to nothing is nothing).
    if (failure.error == Error::FileNotFound) return {};
    read.state = FileRead::State::Unreadable;
    read.error = failure.error;
  }
  return read;
}

bool SeqFile::LockFolder(std::chrono::milliseconds patience) {
  if (!lock_) lock_ = FolderLock::Take(dir_, patience);
  return lock_.has_value();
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
  auto file = std::make_unique<Open>();
  file->input.in = OpenForReading(*path);
  files_[n] = std::move(file);
}

void SeqFile::OpenOutput(const Text& name, double number) {
  const int n = FileNumber(number);
  if (files_[n]) Fail(Error::FileAlreadyOpen);
  const fs::path target = FindExisting(name).value_or(Resolve(name));

  auto file = std::make_unique<Open>();
  file->output = true;
  file->careful = folder_locked();
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) Fail(Error::PathFileAccessError);
  if (exists && !S_ISREG(st.st_mode)) {
    // A device: written directly. A FIFO that nobody reads is refused, not
    // waited for.
    file->way = Way::Device;
    file->fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file->fd < 0) Fail(FromErrno(errno));
    if (!ClearNonBlocking(file->fd)) Fail(FromErrno(errno));
    file->final_path = target;
    files_[n] = std::move(file);
    return;
  }
  if (exists && ::access(target.c_str(), W_OK) != 0) Fail(FromErrno(errno));
  // Through a link at the name itself, the file it points to is replaced and
  // the link kept.
  std::error_code ec;
  fs::path real = fs::is_symlink(target, ec) ? fs::weakly_canonical(target, ec) : target;
  if (ec) real = target;
  file->final_path = real;
  if (file->careful) {
    try {
      RemoveLeftovers(real, ListFolder(real.parent_path()));
    } catch (const Failure&) {
      // No handle to list the folder with: the leftovers wait for next time.
    }
  }
  file->fd = CreateNeighbour(real, file->temp_path);
  if (file->fd < 0) {
    const int err = errno;
    if (!exists || (err != EACCES && err != EPERM)) Fail(FromErrno(err));
    // No room for a neighbour in a folder that may not be written: the file,
    // which may be, is rewritten where it stands.
    file->way = Way::InPlace;
    file->fd = OpenForRewrite(real, file->careful);
    if (file->fd < 0) Fail(FromErrno(errno));
  } else if (exists) {
    ::fchmod(file->fd, st.st_mode & 07777);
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

void SeqFile::WriteBytes(double number, std::string_view bytes) {
  Write(Take(number, true), bytes);
}

float SeqFile::InputNumber(double number) {
  Open& file = Take(number, false);
  return LeadingNumber(ReadField(file.input));
}

void SeqFile::CloseAll() {
  std::optional<Error> first;
  for (auto& slot : files_) {
    if (!slot) continue;
    std::unique_ptr<Open> file = std::move(slot);
    if (!file->output) continue;
    const int err = WriteOut(*file);
    if (err != 0 && !first) first = FromErrno(err);
  }
  if (first) Fail(*first);
}

int SeqFile::WriteOut(Open& file) {
  if (file.careful && file.way != Way::Device) return WriteOutWithCare(file);
  std::string_view bytes = file.pending;
  int err = 0;
  std::size_t written = 0;
  if (faults_.fail_writes_after >= 0 && long(bytes.size()) > faults_.fail_writes_after) {
    WriteAll(file.fd, bytes.substr(0, faults_.fail_writes_after), written);
    err = ENOSPC;
  } else if (!WriteAll(file.fd, bytes, written)) {
    err = errno;
  }
  // Rewritten in place, the file keeps what got out, and nothing of the old.
  if (file.way == Way::InPlace && ::ftruncate(file.fd, static_cast<off_t>(written)) != 0 &&
      err == 0) {
    err = errno;
  }
  if (err == 0 && file.way != Way::Device && ::fsync(file.fd) != 0) err = errno;
  if (::close(file.fd) != 0 && err == 0) err = errno;
  file.fd = -1;
  if (file.way == Way::Neighbour) {
    if (err == 0 && ::rename(file.temp_path.c_str(), file.final_path.c_str()) != 0) err = errno;
    if (err != 0) ::unlink(file.temp_path.c_str());
    if (err == 0) SyncFolder(file.final_path.parent_path());
  }
  return err;
}

int SeqFile::WriteOutWithCare(Open& file) {
  Room room{faults_.fail_writes_after, faults_.fail_error};
  int err = 0;
  if (file.way == Way::InPlace) {
    err = Rewrite(file.fd, file.pending, room);
    if (::close(file.fd) != 0 && err == 0) err = errno;
    file.fd = -1;
    return err;
  }
  if (!WriteAt(file.fd, file.pending, 0, room)) err = errno;
  if (err == 0 && ::fsync(file.fd) != 0) err = errno;
  if (::close(file.fd) != 0 && err == 0) err = errno;
  file.fd = -1;
  if (err != 0) {
    ::unlink(file.temp_path.c_str());
    return err;
  }
  if (::rename(file.temp_path.c_str(), file.final_path.c_str()) == 0) {
    SyncFolder(file.final_path.parent_path());
    return 0;
  }
  err = errno;
  ::unlink(file.temp_path.c_str());
  if (err != EPERM && err != EACCES) return err;
  // A shared sticky folder lets no one but its owner rename over another
  // user's file, which this user may still write: rewritten in place.
  const int fd = OpenForRewrite(file.final_path, true);
  if (fd < 0) return err;
  err = Rewrite(fd, file.pending, room);
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

void SeqFile::AbandonAll() {
  for (auto& slot : files_) {
    if (slot && slot->output && slot->way == Way::Neighbour) {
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
  const bool wildcards = pattern.find_first_of("?*") != std::string::npos;
  std::vector<fs::path> found;
  // The name itself also where the folder may not be listed.
  std::error_code ec;
  if (!wildcards && fs::exists(fs::symlink_status(path, ec))) found.push_back(path);
  for (const fs::path& entry : ListFolder(path.parent_path())) {
    if (Matches(pattern, entry.filename().string()) && entry != path) found.push_back(entry);
  }
  std::vector<fs::path> doomed;
  for (const fs::path& file : found) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (!wildcards) Fail(Error::PathFileAccessError);
      continue;
    }
    // A file without a write bit is read-only, as the old file attribute
    // was: it may not be deleted, and nothing is.
    if (!S_ISLNK(st.st_mode) && (st.st_mode & 0222) == 0) Fail(Error::PathFileAccessError);
    doomed.push_back(file);
  }
  if (doomed.empty()) Fail(Error::FileNotFound);
  for (const fs::path& file : doomed) {
    // Gone already (another copy deleted it): what was asked is done.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) Fail(FromErrno(errno));
  }
}

}  // namespace vartola
