// The one failure type of the services. It carries the message number of the
// error table and where it was raised, for the error report's address.
#pragma once

#include <string_view>

namespace vartola {

enum class Error {
  OutOfData = 4,
  IllegalFunctionCall = 5,
  Overflow = 6,
  BadFileNameOrNumber = 52,
  FileNotFound = 53,
  BadFileMode = 54,
  FileAlreadyOpen = 55,
  DiskFull = 61,
  InputPastEndOfFile = 62,
  TooManyFiles = 67,
  PathFileAccessError = 75,
  PathNotFound = 76,
};

// The message of an error number; "Unprintable error" for a number without one.
std::string_view ErrorMessage(int number);

// Where a call was made: as std::source_location, which clang 14 cannot give
// with the libstdc++ of Debian 12 (the fuzzing build uses clang).
class SourcePlace {
 public:
  static constexpr SourcePlace Current(const char* file = __builtin_FILE(),
                                       unsigned line = __builtin_LINE()) {
    return SourcePlace(file, line);
  }
  constexpr const char* file_name() const { return file_; }
  constexpr unsigned line() const { return line_; }

 private:
  constexpr SourcePlace(const char* file, unsigned line) : file_(file), line_(line) {}
  const char* file_;
  unsigned line_;
};

struct Failure {
  Error error;
  SourcePlace where;

  int Number() const { return static_cast<int>(error); }
  std::string_view Message() const { return ErrorMessage(Number()); }
};

[[noreturn]] void Fail(Error error, SourcePlace where = SourcePlace::Current());

// A real number passed where a whole number is needed: nearest, an exact half
// to the even neighbour; outside -32768..32767 it is "Overflow".
int Whole(double value, SourcePlace where = SourcePlace::Current());

}  // namespace vartola
