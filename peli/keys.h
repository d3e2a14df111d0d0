// The game's own keys besides the settings' F2 to F7 (their table holds
// those): F1 shows the information screen, F8 the frame rate; at his round-1
// card a person starts practice throws with H and ends them with Enter.
#pragma once

namespace vartola::peli {

inline constexpr int kInformationKey = 1;
inline constexpr int kFrameRateKey = 8;
inline constexpr char kPracticeKey = 'H';

}  // namespace vartola::peli
