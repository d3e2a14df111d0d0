// The check code: the throw itself in ten characters. It carries the whole
// numbers that decide a throw (the model's version, the frozen wind, the
// thrower's top speed and the ticks of the two Spaces) and twelve bits of a
// CRC-32 that bind them to a name, a country and a length, so that a list
// can throw the same throw again and believe only what it gets.
//
// The 47 bits in the order of kCodeFields, the first most significant, then
// three zero bits: fifty bits written as ten characters of Crockford's base
// 32, most significant first. Shown as two groups of five with a hyphen.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "peli/model/throw_inputs.h"

namespace vartola::peli {

inline constexpr std::size_t kCodeLength = 10;
inline constexpr std::string_view kCodeVersion = "1.15";

// One field of the code: its range as the throw has it, what is added to
// store it (only the wind has an offset) and its width.
struct CodeField {
  std::string_view name;
  int low, high;
  int stored_offset;
  int bits;
};
inline constexpr std::array<CodeField, 5> kCodeFields = {{
    {"model", 1, 15, 0, 4},
    {"wind", -kMaxWindTenths, kMaxWindTenths, 64, 7},
    {"top speed", kMinTopPercent, kMaxTopPercent, 0, 7},
    {"n1", 0, kMaxRunTicks, 0, 10},
    {"n2", 0, kMaxArcTicks, 0, 7},
}};
inline constexpr int kBindingBits = 12;
inline constexpr int kPaddingBits = 3;

// Whether every field lies in its range.
bool InRange(const ThrowInputs& t);

// The low twelve bits of the CRC-32 of "NAME|COUNTRY|CENTIMETRES|m|w|p|n1|n2|1.15",
// the name as the players file holds its bytes, the wind as stored (+64).
int Binding(std::string_view name, int country, int centimetres, const ThrowInputs& t);

// The ten characters of a throw's code; nullopt for a field out of range.
std::optional<std::string> MakeCode(std::string_view name, int country, int centimetres,
                                    const ThrowInputs& t);

// A code as read back: its throw, its binding bits and its ten characters.
struct ReadCode {
  ThrowInputs throw_numbers;
  int binding = 0;
  std::string text;  // canonical: ten characters, capitals, no hyphen
};

// Reads a code as people type it: small letters, hyphens and spaces are fine,
// O is read as 0 and I and L as 1. Not a code: another length, another
// character, padding bits that are not zero, a field out of its range.
std::optional<ReadCode> ReadCheckCode(std::string_view text);

// Whether a read code belongs to that name, country and length.
bool Binds(const ReadCode& code, std::string_view name, int country, int centimetres);

// "XXXXX-XXXXX" for ten characters; any other text as it is.
std::string GroupedCode(std::string_view code);

}  // namespace vartola::peli
