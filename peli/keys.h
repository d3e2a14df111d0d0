// The game's own keys besides the settings' F2 to F7 (their table holds
// those): F1 shows the information screen, F8 the frame rate.
#pragma once

namespace vartola::peli {

inline constexpr int kInformationKey = 1;
inline constexpr int kFrameRateKey = 8;

}  // namespace vartola::peli
