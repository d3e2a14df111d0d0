// The one failure type of the services. It carries the message number of the
// error table and where it was raised, for the error report's address.
#pragma once

#include <source_location>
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

struct Failure {
  Error error;
  std::source_location where;

  int Number() const { return static_cast<int>(error); }
  std::string_view Message() const { return ErrorMessage(Number()); }
};

[[noreturn]] void Fail(Error error, std::source_location where = std::source_location::current());

// A real number passed where a whole number is needed: nearest, an exact half
// to the even neighbour; outside -32768..32767 it is "Overflow".
int Whole(double value, std::source_location where = std::source_location::current());

}  // namespace vartola
