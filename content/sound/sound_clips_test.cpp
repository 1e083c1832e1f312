// Generated sounds: lengths, levels, click-free ends, seamless loops and repeatable samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/sound/clip_cache.h"
#include "content/sound/loudness_meter.h"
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

// Effects are short and the per-move ones very short; the music beds run a minute or more.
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
      {"Freeze", Freeze, 0.4f, 1.2f},
      {"Shuffle", Shuffle, 0.3f, 1.0f},
      {"FindMatch", FindMatch, 0.4f, 1.2f},
      {"Tick", Tick, 0.02f, 0.1f},
      {"Clear+1", [] { return ClearRaised(1); }, 0.4f, 1.2f},
      {"Clear+4", [] { return ClearRaised(4); }, 0.4f, 1.2f},
      {"MenuMusic", MenuMusic, 60, 120},
      {"GameplayMusic", GameplayMusic, 60, 120},
  };
  return cases;
}

// The beds are made only when something needs their samples; so is everything here.
engine::AudioClipRef Made(engine::AudioClipRef clip) {
  clip->EnsureSamples();
  return clip;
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
    const engine::AudioClipRef clip = Made(c.make());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, c.name);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_GE(clip->seconds(), c.minSeconds);
    EXPECT_LE(clip->seconds(), c.maxSeconds);
    for (float s : clip->samples) {
      ASSERT_TRUE(std::isfinite(s));
      ASSERT_LE(std::fabs(s), 1.0f);
    }
    EXPECT_GT(Peak(clip->samples, 0, clip->samples.size()), 0.15f);
  }
}

// A sample far from zero at either end is heard as a click, and in a loop at every repeat.
TEST(SoundClips, ClipsStartAndEndAtSilence) {
  for (const Case& c : AllClips()) {
    SCOPED_TRACE(c.name);
    const engine::AudioClipRef clip = Made(c.make());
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

double Loudness(const engine::AudioClip& clip, float gain) {
  const std::vector<float> stereo = AsStereo(clip.samples, gain);
  return IntegratedLoudness({stereo.data(), clip.frames(), clip.sampleRate});
}

double Momentary(const engine::AudioClip& clip, float gain) {
  const std::vector<float> stereo = AsStereo(clip.samples, gain);
  return MaxMomentaryLoudness({stereo.data(), clip.frames(), clip.sampleRate});
}

// The menu bed plays at full volume and the gameplay bed at 0.3: as heard they sit level with
// each other, about -18 LUFS, and the board's effects stand out above them without shouting.
TEST(SoundClips, TheBedsAreLevelAsPlayedAndTheEffectsSitAboveThem) {
  const double menu = Loudness(*Made(MenuMusic()), 1.0f);
  const double gameplay = Loudness(*Made(GameplayMusic()), 0.3f);
  EXPECT_NEAR(menu, -18, 1.5);
  EXPECT_NEAR(gameplay, -18, 1.5);
  EXPECT_LT(std::fabs(menu - gameplay), 2);
  for (auto effect : {Clear, Win, Freeze, Shuffle, FindMatch}) {
    const engine::AudioClipRef clip = effect();
    SCOPED_TRACE(clip->name);
    EXPECT_GT(Momentary(*clip, 1) - gameplay, 3);
    EXPECT_LT(Momentary(*clip, 1) - gameplay, 10);
  }
  // The countdown's tick is a hint, well under the clear.
  EXPECT_LT(Momentary(*Tick(), 1), Momentary(*Clear(), 1) - 10);
}

// A bed that repeated every few bars would be a short loop again: shifted by any whole number
// of bars up to half its length, it must differ clearly from itself.
TEST(SoundClips, TheBedsDoNotRepeatWithinHalfTheirLength) {
  struct Bed {
    engine::AudioClipRef clip;
    float barSeconds;
  };
  for (const Bed& bed : {Bed{Made(MenuMusic()), 2.4f}, Bed{Made(GameplayMusic()), 2.0f}}) {
    SCOPED_TRACE(bed.clip->name);
    const std::vector<float>& s = bed.clip->samples;
    const auto bar = std::size_t(std::lround(bed.barSeconds * float(bed.clip->sampleRate)));
    double level = 0;
    for (float x : s) level += std::fabs(x);
    for (std::size_t shift = bar; shift <= s.size() / 2; shift += bar) {
      double differs = 0;
      for (std::size_t i = 0; i + shift < s.size(); ++i) differs += std::fabs(s[i] - s[i + shift]);
      EXPECT_GT(differs / double(s.size() - shift), 0.3 * level / double(s.size()))
          << shift / bar << " bars, " << differs / double(s.size() - shift) << " of "
          << level / double(s.size());
    }
  }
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
  // Clears in quick succession climb, and stop climbing at the top step.
  EXPECT_LT(Crossings(*Clear(), 0.3f, 0.5f), Crossings(*ClearRaised(2), 0.3f, 0.5f));
  EXPECT_LT(Crossings(*ClearRaised(2), 0.3f, 0.5f), Crossings(*ClearRaised(kClearSteps), 0.3f, 0.5f));
  EXPECT_EQ(ClearRaised(kClearSteps + 3), ClearRaised(kClearSteps));
  EXPECT_EQ(ClearRaised(0), Clear());
}

TEST(SoundClips, RepeatedCallsShareOneClipAndRegeneratingGivesTheSameSamples) {
  std::vector<std::vector<float>> before;
  for (const Case& c : AllClips()) {
    EXPECT_EQ(c.make(), c.make()) << c.name;
    before.push_back(Made(c.make())->samples);
  }
  ClearClipCache();
  for (std::size_t i = 0; i < AllClips().size(); ++i) {
    EXPECT_EQ(Made(AllClips()[i].make())->samples, before[i]) << AllClips()[i].name;
  }
}

// A seeded run must replay the same however many sounds were made along the way.
TEST(SoundClips, MakingSoundsDrawsNothingFromTheGamesRandomGenerator) {
  engine::Random::Seed(1234);
  const float expected = engine::Random::Value();
  engine::Random::Seed(1234);
  ClearClipCache();
  for (const Case& c : AllClips()) Made(c.make());
  EXPECT_EQ(engine::Random::Value(), expected);
}

}  // namespace
}  // namespace sound
