/*
 * Opens a path without blocking, accepts it only once the open descriptor proves to be a regular
 * file, and reads a bounded number of bytes from its start. Failures come back as an empty result
 * and an errno value.
 */
#include "shared/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vartola {

bool ClearNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

std::FILE* OpenRegularFile(const std::filesystem::path& path, int& error) {
  // Opened without waiting: a FIFO would otherwise hold the open until a writer came.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !ClearNonBlocking(fd)) {
    ::close(fd);
    error = EINVAL;
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    // Saved first, because close may change errno.
    error = errno;
    ::close(fd);
  }
  return f;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t max_bytes,
                                           int& error) {
  std::FILE* f = OpenRegularFile(path, error);
  if (!f) return std::nullopt;
  // The full max_bytes is allocated whatever the file's size, then cut to the count read.
  std::string bytes(max_bytes, '\0');
  const std::size_t got = std::fread(bytes.data(), 1, max_bytes, f);
  const bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) {
    error = EIO;
    return std::nullopt;
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace vartola
