// The real display's speaker: the samples of its tones and noise, what SDL's
// disk driver writes of them, and silence without an audio device.
#include "host/sdl/speaker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "host/sdl/speaker_wave.h"
#include "tests/support/files.h"

namespace vartola {
namespace {

using Samples = std::vector<std::int16_t>;

// Where a sampled wave changes sign.
std::vector<std::size_t> SignChanges(const Samples& s) {
  std::vector<std::size_t> at;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if ((s[i - 1] < 0) != (s[i] < 0) && s[i - 1] != 0 && s[i] != 0) at.push_back(i);
  }
  return at;
}

// The stretches of sound between silences.
struct Stretch {
  std::size_t start, length;
};
std::vector<Stretch> Sounds(const Samples& s) {
  std::vector<Stretch> out;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == 0) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < s.size() && s[i] != 0) ++i;
    out.push_back({start, i - start});
  }
  return out;
}

TEST(SpeakerWave, SquareTonesOfTheirPitchAndLength) {
  struct Case {
    int hz, ms;
  };
  for (const Case c : {Case{441, 200}, Case{800, 250}, Case{1000, 50}, Case{37, 100},
                       Case{5000, 10}, Case{110, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.hz << " Hz " << c.ms << " ms");
    const Samples s = SquareTone(c.hz, c.ms);
    ASSERT_EQ(s.size(), std::size_t(44100) * c.ms / 1000);
    // Faded in and out: silent at both ends, full level only past the ramps.
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
    int peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(int{v}));
    EXPECT_LE(peak, kSpeakerLevel);
    if (s.size() > 200) {
      EXPECT_EQ(peak, kSpeakerLevel);
      EXPECT_EQ(std::abs(s[44]), kSpeakerLevel / 2);  // half way up the 2 ms ramp
      EXPECT_GT(s[1], 0);                             // it starts on its high half
    }
    // The half periods average rate / (2 hz) samples (to a sample over the
    // whole tone) and never stray by one.
    const auto flips = SignChanges(s);
    const double half = 44100.0 / (2 * c.hz);
    if (flips.size() >= 2) {
      const double spans = double(flips.size() - 1);
      EXPECT_NEAR(double(flips.back() - flips.front()) / spans, half, 1.0 / spans);
      for (std::size_t i = 1; i < flips.size(); ++i) {
        EXPECT_LE(std::abs(double(flips[i] - flips[i - 1]) - half), 1.0);
      }
    }
  }
}

TEST(SpeakerWave, PitchesOutOfHearingAreRests) {
  for (int hz : {-1, 0, 19, 22051, 32767}) {
    const Samples s = SquareTone(hz, 100);
    EXPECT_EQ(s.size(), 4410u) << hz;
    EXPECT_EQ(Sounds(s).size(), 0u) << hz;
  }
  EXPECT_TRUE(SquareTone(800, 0).empty());
  EXPECT_TRUE(SquareTone(800, -5).empty());
}

TEST(SpeakerWave, NoiseIsFadedUnevenAndGoesOn) {
  NoiseSource noise;
  const Samples a = noise.Burst(100), b = noise.Burst(100);
  ASSERT_EQ(a.size(), 4410u);
  EXPECT_EQ(a.front(), 0);
  EXPECT_EQ(a.back(), 0);
  EXPECT_NE(a, b);  // the next burst goes on with the sequence
  int highs = 0;
  for (std::size_t i = 100; i < a.size() - 100; ++i) {
    ASSERT_EQ(std::abs(a[i]), kSpeakerLevel) << i;
    highs += a[i] > 0;
  }
  EXPECT_GT(highs, 1500);
  EXPECT_LT(highs, 2700);
  // Not a tone: the stretches between sign changes vary.
  const auto flips = SignChanges(a);
  std::size_t shortest = a.size(), longest = 0;
  for (std::size_t i = 1; i < flips.size(); ++i) {
    shortest = std::min(shortest, flips[i] - flips[i - 1]);
    longest = std::max(longest, flips[i] - flips[i - 1]);
  }
  EXPECT_EQ(shortest, 4u);
  EXPECT_GE(longest, 16u);
}

class SpeakerTest : public ::testing::Test {
 protected:
  void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  // Waits until what was queued has been played.
  static void Drain(Speaker& speaker) {
    for (int i = 0; i < 500 && speaker.queued_ms() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(speaker.queued_ms(), 0);
  }
  static void Rest() { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }
  vartola::testing::TempDir dir;
};

TEST_F(SpeakerTest, TheDiskDriverGetsTheSoundsWithSilenceBetween) {
  UseDriver("disk");
  const auto file = dir / "audio.raw";
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  ::testing::internal::CaptureStderr();
  {
    Speaker speaker;
    speaker.Tone(441, 200);  // opens the device, and waits for it
    ASSERT_TRUE(speaker.WaitOpen());
    Drain(speaker);
    Rest();
    speaker.Noise(100);
    Drain(speaker);
    Rest();
    speaker.Tone(1000, 50);
    speaker.Tone(19, 30);  // a rest between two tones
    speaker.Tone(1000, 50);
    Drain(speaker);
    Rest();
  }
  // SDL's disk driver announces itself on stderr; the speaker keeps it quiet.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  std::ifstream in(file, std::ios::binary);
  Samples s;
  for (std::int16_t v; in.read(reinterpret_cast<char*>(&v), sizeof v);) s.push_back(v);
  const auto sounds = Sounds(s);
  ASSERT_EQ(sounds.size(), 4u);
  // Each sound without its two silent end samples.
  EXPECT_EQ(sounds[0].length, 8820u - 2);
  EXPECT_EQ(sounds[1].length, 4410u - 2);
  EXPECT_EQ(sounds[2].length, 2205u - 2);
  EXPECT_EQ(sounds[3].length, 2205u - 2);
  EXPECT_EQ(sounds[3].start - (sounds[2].start + sounds[2].length), 1323u + 2);
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_GT(sounds[i].start - (sounds[i - 1].start + sounds[i - 1].length), 44100u / 10) << i;
  }
  // The first tone: exactly 50 samples a half period, at the speaker's level.
  const Samples tone(s.begin() + long(sounds[0].start),
                     s.begin() + long(sounds[0].start + sounds[0].length));
  const auto flips = SignChanges(tone);
  ASSERT_EQ(flips.size(), 176u);
  for (std::size_t i = 1; i < flips.size(); ++i) EXPECT_EQ(flips[i] - flips[i - 1], 50u);
  EXPECT_EQ(tone[tone.size() / 2 - 1], kSpeakerLevel);
}

TEST_F(SpeakerTest, WithoutADeviceItIsSilent) {
  // The dummy driver would only throw the sound away: it is taken as none.
  for (const char* driver : {"dummy", "no-such-driver"}) {
    SCOPED_TRACE(driver);
    UseDriver(driver);
    ::testing::internal::CaptureStderr();
    Speaker speaker;
    speaker.Open();
    speaker.Tone(800, 50);
    EXPECT_FALSE(speaker.WaitOpen());
    speaker.Tone(800, 50);
    speaker.Noise(20);
    EXPECT_EQ(speaker.queued_ms(), 0);
    speaker.Close();
    speaker.Tone(800, 50);  // closed: nothing, and no harm
    EXPECT_EQ(speaker.queued_ms(), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  }
}

TEST_F(SpeakerTest, AlsaWithoutASoundCardSaysNothing) {
  // On a machine with a card this opens it; either way stderr stays clean.
  UseDriver("alsa");
  ::testing::internal::CaptureStderr();
  {
    Speaker speaker;
    speaker.Open();
    speaker.Tone(800, 10);
    speaker.WaitOpen();
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(SpeakerTest, TheQueueHoldsASecondAtMost) {
  UseDriver("disk");
  setenv("SDL_DISKAUDIOFILE", (dir / "audio.raw").c_str(), 1);
  Speaker speaker;
  speaker.Open();
  for (int i = 0; i < 5; ++i) speaker.Tone(500, 800);  // while opening
  EXPECT_EQ(speaker.queued_ms(), Speaker::kMostQueued_ms);
  ASSERT_TRUE(speaker.WaitOpen());
  for (int i = 0; i < 5; ++i) speaker.Tone(500, 800);
  EXPECT_GE(speaker.queued_ms(), 900);
  EXPECT_LE(speaker.queued_ms(), Speaker::kMostQueued_ms);
  speaker.Noise(1000);
  EXPECT_LE(speaker.queued_ms(), Speaker::kMostQueued_ms);
}

}  // namespace
}  // namespace vartola
