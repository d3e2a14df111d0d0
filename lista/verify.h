// Whether a sent result is believed: the code is read, its binding to the
// name, country and length checked, and its throw thrown again with the
// game's own model. Each way of failing has its own plain message.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "lista/entry.h"
#include "peli/model/check_code.h"

namespace vartola::lista {

// A throw thrown again; nullopt when its model's version is not kept. The
// service throws with the game's own ThrowAgain.
using Replayer = std::function<std::optional<peli::ThrowOutcome>(const peli::ThrowInputs&)>;

enum class Refusal {
  EmptyField,
  FieldTooLong,
  NameLength,
  BadName,
  BadCountry,
  BadLength,
  NotACode,
  NotBound,
  OtherLength,
  Foul,
  Flat,
  UnknownModel,
  Computer,
  AlreadyThere,
  TooManyTries,
  BodyTooLarge,
};

struct Refused {
  Refusal why;
  std::string message;  // plain Finnish, UTF-8
  int status;           // the HTTP status it is sent with
};

// The four fields as sent, text as typed.
struct Sent {
  std::string name;  // UTF-8
  std::string country;
  std::string length;  // metres with a decimal comma or point, or centimetres
  std::string code;
  bool length_in_centimetres = false;
};

inline constexpr std::size_t kMaxFieldBytes = 64;

// The result ready for the store (its added time left empty), or why not.
std::variant<Entry, Refused> Verify(const Sent& sent, const Replayer& replay);

Refused RefusalOf(Refusal why, const std::string& detail = "");

// "84,12", "84.12", "84,1" or "84" metres in centimetres.
std::optional<int> CentimetresOf(std::string_view metres);
// "84,12" for 8412.
std::string MetresText(int centimetres);
// "-1,2" for -12.
std::string WindText(int tenths);
// A name as the players file holds it: code page 437 bytes, a to z in
// capitals as the game writes them; nullopt when a character has no byte
// there or is a control character.
std::optional<std::string> GameName(const std::string& utf8);

}  // namespace vartola::lista
