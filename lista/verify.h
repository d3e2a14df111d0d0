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
#include "peli/model/rules.h"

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
  OldCode,
  NotBound,
  LookAlike,
  OtherCountry,
  OtherLength,
  Foul,
  Flat,
  UnknownModel,
  ArcTooSoon,
  ReleaseTooSoon,
  ReleaseTooLate,
  ComputerName,
  Computer,
  AlreadyThere,
  TooManyTries,
  BodyTooLarge,
  CrossSite,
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

// "84,12", "84.12", "84,1" or "84" metres in centimetres, "89,21 m" too.
std::optional<int> CentimetresOf(std::string_view metres);
// "84,12" for 8412, as the game writes it.
using peli::MetresText;
// "-1,2" for -12.
std::string WindText(int tenths);

// What the model version's rules let the Spaces of a throw be: the arc's
// Space and the releasing one each at least a rest after the one before,
// and the release no later than the arc's own at its highest.
struct SpaceRules {
  int rest_ticks;
  int last_arc_tick;
};
std::optional<SpaceRules> SpaceRulesOf(int model);

}  // namespace vartola::lista
