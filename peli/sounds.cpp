#include "peli/sounds.h"

namespace vartola::peli {

void PlaySounds(Machine& m, const std::vector<Sound>& sounds) {
  for (const Sound& s : sounds) {
    switch (s.cue) {
      case SoundCue::Step:  // a short low tap of a foot
        m.Tone(130, 15);
        break;
      case SoundCue::ArcRise:  // rises with the angle, one note a tenth of a second
        m.Tone(300 + static_cast<int>(s.value * 10), 100);
        break;
      case SoundCue::Release:  // the swish of the spear leaving the hand
        m.Noise(90);
        break;
      case SoundCue::Landing:  // the thud of the tip in the turf
        m.Tone(70, 90);
        break;
      case SoundCue::Cheer:
        m.Noise(1200);
        break;
      case SoundCue::Foul:  // a low buzz
        m.Tone(110, 450);
        break;
    }
  }
}

}  // namespace vartola::peli
