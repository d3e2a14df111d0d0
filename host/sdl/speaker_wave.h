// The speaker's sounds as samples (signed 16-bit, mono): square-wave tones and
// noise bursts at one fixed, modest level, each faded in and out over a few
// milliseconds so that its edges do not click.
#pragma once

#include <cstdint>
#include <vector>

namespace vartola {

inline constexpr int kSpeakerSampleRate = 44100;
// About a fifth of full scale: loud enough, never harsh.
inline constexpr int kSpeakerLevel = 6000;
inline constexpr int kSpeakerRamp_ms = 2;
// A square wave is only made between these; any other pitch is a rest of the
// tone's length (the old way of writing a rest was a tone too high to hear).
inline constexpr int kLowestTone_hz = 20;
inline constexpr int kHighestTone_hz = kSpeakerSampleRate / 2;

std::size_t SpeakerSamples(int ms);

// A square wave of the given pitch, starting on its high half.
std::vector<std::int16_t> SquareTone(int hz, int ms);

// Noise of the speaker switched at random, about 11 000 times a second.
class NoiseSource {
 public:
  std::vector<std::int16_t> Burst(int ms);

 private:
  std::uint16_t lfsr_ = 0xACE1;
};

}  // namespace vartola
