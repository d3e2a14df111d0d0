// The field's facts that the model, the stadium's drawing and the program all
// go by: the game's clock and the places where a throw begins.
#pragma once

namespace vartola::peli {

// One game tick is one frame of the monitor's 70 Hz.
inline constexpr int kTicksPerSecond = 70;
inline constexpr double kTickSeconds = 1.0 / kTicksPerSecond;

// Metres forward from the throwing line; the runway is behind it.
inline constexpr double kRunUpStartM = -30;
// The camera keeps the thrower a little left of the middle.
inline constexpr double kThrowerLeadM = 5;
inline constexpr double kCameraStartM = kRunUpStartM + kThrowerLeadM;

}  // namespace vartola::peli
