// The whole input of one throw: a few whole numbers from which the throw can
// be thrown again to the centimetre. Nothing else (the generator, the frame
// rate, a continuous value) changes its length.
#pragma once

#include <optional>

namespace vartola::peli {

inline constexpr int kModelVersion = 1;  // the model this build throws with

struct ThrowInputs {
  int model = kModelVersion;  // 1..15: flight constants + run-up and arc rules
  int wind_tenths = 0;        // the frozen wind in tenths of m/s, -60..60, + = tail
  int top_percent = 100;      // the thrower's top speed, % of vmax 8.0 m/s, 50..100
  int n1 = 0;  // run-up tick (0 = the tick its Space was taken) of the arc's Space, 0..1023
  int n2 = 0;  // arc tick of the releasing Space (90 deg releases on its own tick), 0..127
  bool operator==(const ThrowInputs&) const = default;
};

inline constexpr int kMaxWindTenths = 60;
inline constexpr int kMinTopPercent = 50, kMaxTopPercent = 100;
inline constexpr int kMaxRunTicks = 1023, kMaxArcTicks = 127;

enum class ThrowEnd { Tip, Flat, Foul };  // Foul: over the line, or came down behind it

struct ThrowOutcome {
  ThrowEnd end = ThrowEnd::Foul;
  int centimetres = 0;  // the length, rounded down (meaningful for Tip)
  bool operator==(const ThrowOutcome&) const = default;
};

// The throw those numbers give in that model version, by the very code the
// competition throws with; nullopt for a version not kept or a field out of range.
std::optional<ThrowOutcome> ThrowAgain(const ThrowInputs& inputs);

}  // namespace vartola::peli
