/*
 * Builds each sound as a whole buffer: the length in milliseconds becomes a sample count, a loop
 * sets every sample to plus or minus one level, and the fade goes over the finished buffer last.
 * Tones keep nothing between calls, while the noise carries its shift register on, so a burst
 * continues where the previous one stopped.
 */
#include "host/sdl/speaker_wave.h"

#include <algorithm>

namespace vartola {

namespace {

// Each sample held this many times: the noise's switching rate.
constexpr int kNoiseHold = 4;

void FadeEdges(std::vector<std::int16_t>& samples) {
  const long n = static_cast<long>(samples.size());
  const long ramp = std::max(1L, long{kSpeakerSampleRate} * kSpeakerRamp_ms / 1000);
  for (long at = 0; at < n; ++at) {
    const long distance = std::min(at, n - 1 - at);
    // The ramp is 44100 * 2 / 1000 = 88 samples, so the outermost sample becomes 0 and the one 44
    // samples in is halved, 6000 to 3000.
    if (distance < ramp) samples[at] = static_cast<std::int16_t>(samples[at] * distance / ramp);
  }
}

}  // namespace

std::size_t SpeakerSamples(int ms) {
  return ms > 0 ? static_cast<std::size_t>(long{kSpeakerSampleRate} * ms / 1000) : 0;
}

std::vector<std::int16_t> SquareTone(int hz, int ms) {
  std::vector<std::int16_t> samples(SpeakerSamples(ms), 0);
  if (hz < kLowestTone_hz || hz > kHighestTone_hz) return samples;
  // The level flips every rate / (2 hz) samples, kept exact on average.
  long phase = 0;
  int level = kSpeakerLevel;
  for (auto& s : samples) {
    s = static_cast<std::int16_t>(level);
    // At 1000 Hz this adds 2000 a sample, so the level flips after 23 samples with 1900 carried
    // over, which makes some later halves 22 long.
    phase += 2L * hz;
    while (phase >= kSpeakerSampleRate) {
      phase -= kSpeakerSampleRate;
      level = -level;
    }
  }
  FadeEdges(samples);
  return samples;
}

std::vector<std::int16_t> NoiseSource::Burst(int ms) {
  std::vector<std::int16_t> samples(SpeakerSamples(ms), 0);
  int level = kSpeakerLevel;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (i % kNoiseHold == 0) {
      // 16-bit Galois shift register, taps 16 14 13 11.
      const bool bit = lfsr_ & 1;
      lfsr_ >>= 1;
      if (bit) lfsr_ ^= 0xB400;
      level = bit ? kSpeakerLevel : -kSpeakerLevel;
    }
    samples[i] = static_cast<std::int16_t>(level);
  }
  FadeEdges(samples);
  return samples;
}

}  // namespace vartola
