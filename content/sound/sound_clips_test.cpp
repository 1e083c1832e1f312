// Generated sounds: lengths, levels, click-free ends, seamless loops and repeatable samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/sound/clip_cache.h"
#include "content/sound/music_beds.h"
#include "content/sound/sound_effects.h"
#include "platform/random.h"

namespace sound {
namespace {

struct Case {
  const char* name;
  engine::AudioClipRef (*make)();
  float minSeconds, maxSeconds;
};

// Effects are short and the per-move ones very short; the loops run a few seconds.
const std::vector<Case>& AllClips() {
  static const std::vector<Case> cases{
      {"Pick", Pick, 0.05f, 0.2f},
      {"Drop", Drop, 0.08f, 0.3f},
      {"Clear", Clear, 0.4f, 1.2f},
      {"Win", Win, 1.0f, 3.0f},
      {"Button", Button, 0.03f, 0.15f},
      {"Coin", Coin, 0.2f, 0.8f},
      {"Button2", Button2, 0.05f, 0.2f},
      {"PopupOpen", PopupOpen, 0.15f, 0.5f},
      {"PopupClose", PopupClose, 0.15f, 0.5f},
      {"MenuMusic", MenuMusic, 4, 12},
      {"GameplayMusic", GameplayMusic, 4, 12},
  };
  return cases;
}

float Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
  float peak = 0;
  for (std::size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::fabs(s[i]));
  return peak;
}

// Zero crossings per second over a stretch: a rough pitch, enough to tell low from high.
double Crossings(const engine::AudioClip& c, float from, float to) {
  const auto a = std::size_t(from * float(c.sampleRate)), b = std::size_t(to * float(c.sampleRate));
  int n = 0;
  for (std::size_t i = a + 1; i < b && i < c.samples.size(); ++i) {
    n += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
  }
  return double(n) / double(to - from);
}

TEST(SoundClips, EveryClipIsAudibleInRangeAndOfTheExpectedLength) {
  for (const Case& c : AllClips()) {
    SCOPED_TRACE(c.name);
    const engine::AudioClipRef clip = c.make();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, c.name);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_GE(clip->seconds(), c.minSeconds);
    EXPECT_LE(clip->seconds(), c.maxSeconds);
    for (float s : clip->samples) {
      ASSERT_TRUE(std::isfinite(s));
      ASSERT_LE(std::fabs(s), 1.0f);
    }
    EXPECT_GT(Peak(clip->samples, 0, clip->samples.size()), 0.3f);
  }
}

// A sample far from zero at either end is heard as a click, and in a loop at every repeat.
TEST(SoundClips, ClipsStartAndEndAtSilence) {
  for (const Case& c : AllClips()) {
    SCOPED_TRACE(c.name);
    const engine::AudioClipRef clip = c.make();
    const std::vector<float>& s = clip->samples;
    ASSERT_GT(s.size(), 100u);
    EXPECT_LT(std::fabs(s.front()), 1e-3f);
    EXPECT_LT(std::fabs(s.back()), 1e-3f);
    // The ramps are smooth, not a single zeroed sample before a jump.
    const std::size_t ms = std::size_t(clip->sampleRate / 1000);
    EXPECT_LT(Peak(s, 0, ms / 4), 0.1f);
    EXPECT_LT(Peak(s, s.size() - ms / 4, s.size()), 0.1f);
  }
}

TEST(SoundClips, MusicLoopsLastWholeBarsSoTheBeatCarriesOverTheSeam) {
  const engine::AudioClipRef gameplay = GameplayMusic();
  const engine::AudioClipRef menu = MenuMusic();
  // Four bars of four beats: 120 and 100 beats a minute.
  EXPECT_EQ(gameplay->frames(), std::size_t(gameplay->sampleRate) * 8);
  EXPECT_EQ(menu->frames(), std::size_t(std::lround(menu->sampleRate * 9.6)));
  // Small enough to keep in memory all the time.
  EXPECT_LE(gameplay->samples.size() * sizeof(float), 1u << 20);
  EXPECT_LE(menu->samples.size() * sizeof(float), 1u << 20);
  // Music is a bed under the effects, not louder than them.
  EXPECT_LT(Peak(gameplay->samples, 0, gameplay->samples.size()),
            Peak(Clear()->samples, 0, Clear()->samples.size()));
}

TEST(SoundClips, TheClearChimeRisesAndThePickSitsAboveTheDrop) {
  const engine::AudioClipRef clear = Clear();
  EXPECT_LT(Crossings(*clear, 0.005f, 0.06f), Crossings(*clear, 0.2f, 0.3f));
  EXPECT_GT(Crossings(*Pick(), 0.003f, 0.06f), 2 * Crossings(*Drop(), 0.003f, 0.06f));
  // A popup's swoop goes up as it opens and down as it closes.
  EXPECT_LT(Crossings(*PopupOpen(), 0.005f, 0.05f), Crossings(*PopupOpen(), 0.1f, 0.15f));
  EXPECT_GT(Crossings(*PopupClose(), 0.005f, 0.05f), Crossings(*PopupClose(), 0.1f, 0.15f));
  // The second click sits below the first.
  EXPECT_LT(Crossings(*Button2(), 0.05f, 0.1f), Crossings(*Button(), 0.005f, 0.05f));
}

TEST(SoundClips, RepeatedCallsShareOneClipAndRegeneratingGivesTheSameSamples) {
  std::vector<std::vector<float>> before;
  for (const Case& c : AllClips()) {
    EXPECT_EQ(c.make(), c.make()) << c.name;
    before.push_back(c.make()->samples);
  }
  ClearClipCache();
  for (std::size_t i = 0; i < AllClips().size(); ++i) {
    EXPECT_EQ(AllClips()[i].make()->samples, before[i]) << AllClips()[i].name;
  }
}

// A seeded run must replay the same however many sounds were made along the way.
TEST(SoundClips, MakingSoundsDrawsNothingFromTheGamesRandomGenerator) {
  engine::Random::Seed(1234);
  const float expected = engine::Random::Value();
  engine::Random::Seed(1234);
  ClearClipCache();
  for (const Case& c : AllClips()) c.make();
  EXPECT_EQ(engine::Random::Value(), expected);
}

}  // namespace
}  // namespace sound
