// The device mixer: voices sum at their volumes, end or loop at their length, follow the rate.
#include "platform/present/voice_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

AudioClipRef Clip(std::vector<float> samples, int rate = 44100, int channels = 1) {
  auto c = std::make_shared<AudioClip>();
  c->name = "clip";
  c->sampleRate = rate;
  c->channels = channels;
  c->samples = std::move(samples);
  return c;
}

std::vector<float> Mix(VoiceMixer& m, int frames) {
  std::vector<float> out(std::size_t(frames) * 2, 0.0f);
  m.Mix(out.data(), frames);
  return out;
}

// At 44.1 kHz a 5 ms volume ramp is 220.5 frames, a 30 ms fade 1323.
constexpr int kRampFrames = 221;
constexpr int kFadeFrames = 1323;

TEST(VoiceMixerTest, VoicesSumAtTheirVolumesAndAVolumeChangeGlides) {
  VoiceMixer m;
  m.Play(Clip({0.5f, 0.5f}, 44100), true, 1.0f);
  const VoiceId quiet = m.Play(Clip({0.2f, 0.2f}), true, 0.5f);
  std::vector<float> out = Mix(m, 1);
  EXPECT_FLOAT_EQ(out[0], 0.6f);
  EXPECT_FLOAT_EQ(out[1], 0.6f);  // mono goes to both sides

  // Half a unit of gain more: it arrives in half a ramp, without a jump.
  m.SetVolume(quiet, 1);
  out = Mix(m, kRampFrames);
  for (int i = 1; i < kRampFrames; ++i) {
    const float rise = out[std::size_t(2 * i)] - out[std::size_t(2 * i - 2)];
    EXPECT_GE(rise, 0) << i;
    EXPECT_LE(rise, 0.2f / 220) << i;
  }
  EXPECT_LT(out[2 * 50], 0.68f);
  EXPECT_NEAR(out[2 * 115], 0.7f, 1e-5);
}

TEST(VoiceMixerTest, ALoudSumIsLimitedNotClippedAndRecovers) {
  VoiceMixer m;
  std::vector<VoiceId> voices;
  // Eight voices of a full-scale square wave: a sum of 8.
  std::vector<float> square(100);
  for (std::size_t i = 0; i < square.size(); ++i) square[i] = i < 50 ? 1.0f : -1.0f;
  for (int i = 0; i < 8; ++i) voices.push_back(m.Play(Clip(square), true, 1));
  std::vector<float> out = Mix(m, 400);
  for (std::size_t i = 0; i < out.size(); ++i)
    EXPECT_LE(std::fabs(out[i]), VoiceMixer::kCeiling + 1e-6f) << i;
  // The shape survives: the wave is turned down, not flattened against the ceiling.
  EXPECT_NEAR(out[2 * 10], -out[2 * 60], 0.01f);
  EXPECT_GT(out[2 * 10], VoiceMixer::kCeiling - 0.08f);

  for (VoiceId v : voices) m.Stop(v);
  Mix(m, kFadeFrames + 1);
  m.DropFinished();
  m.Play(Clip({0.5f}), true, 1);
  Mix(m, 44100 / 2);  // several release times
  EXPECT_NEAR(Mix(m, 1)[0], 0.5f, 1e-3);
}

TEST(VoiceMixerTest, AStoppedVoiceFadesOutOverThirtyMilliseconds) {
  VoiceMixer m;
  const VoiceId v = m.Play(Clip(std::vector<float>(44100, 0.8f)), false, 1);
  Mix(m, 10);
  m.Stop(v);
  EXPECT_FALSE(m.IsPlaying(v));  // for the game it has stopped at once
  const std::vector<float> out = Mix(m, kFadeFrames + 10);
  float before = 0.8f;
  for (int i = 0; i < kFadeFrames + 10; ++i) {
    const float now = out[std::size_t(2 * i)];
    EXPECT_LE(now, before) << i;
    EXPECT_LE(before - now, 0.8f / kFadeFrames + 1e-6f) << i;
    before = now;
  }
  EXPECT_EQ(out[2 * (kFadeFrames + 5)], 0.0f);
  EXPECT_NEAR(out[2 * (kFadeFrames / 2)], 0.4f, 0.01f);  // half way down after 15 ms
}

// An advert covering the game: the whole sum fades out, every voice holds its place, and on
// the resume it fades back in from where it was, with no step on the way.
TEST(VoiceMixerTest, APauseFadesTheSumOutHoldsTheVoicesAndTheResumeFadesBackIn) {
  std::vector<float> ramp(44100);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.5f * float(i) / 44100.0f;
  VoiceMixer m;
  const VoiceId v = m.Play(Clip(ramp), false, 1);
  Mix(m, 1000);
  m.SetPaused(true);
  const std::vector<float> fading = Mix(m, kFadeFrames + 10);
  EXPECT_GT(fading[0], 0.0f);
  EXPECT_EQ(fading[2 * (kFadeFrames + 5)], 0.0f);
  const std::vector<float> held = Mix(m, 44100);  // a second covered: silence, nothing moves
  EXPECT_EQ(*std::max_element(held.begin(), held.end()), 0.0f);
  EXPECT_TRUE(m.IsPlaying(v));
  m.SetPaused(false);
  const std::vector<float> back = Mix(m, kFadeFrames + 10);
  // Fully back, the clip goes on from just after where the pause caught it.
  const float at = back[2 * (kFadeFrames + 5)];
  EXPECT_NEAR(at, 0.5f * float(1000 + kFadeFrames + kFadeFrames + 5) / 44100.0f, 1e-3f);
  float before = 0;
  for (int i = 0; i < kFadeFrames + 10; ++i) {
    EXPECT_LE(std::fabs(back[std::size_t(2 * i)] - before), 0.5f / kFadeFrames) << i;
    before = back[std::size_t(2 * i)];
  }
  // Without a device a paused mixer moves nothing either.
  m.SetPaused(true);
  m.Skip(5);
  EXPECT_TRUE(m.IsPlaying(v));
}

// A clip a worker is still making plays for the game at once but is heard only once it is
// made, from its start.
TEST(VoiceMixerTest, AVoiceOnAClipStillBeingMadeWaitsSilentlyAtItsStart) {
  AudioClipRef late = PromiseClip("late", {44100, 1, 100}, [] {
    AudioClip c;
    c.samples.assign(100, 0.25f);
    return c;
  });
  VoiceMixer m;
  const VoiceId v = m.Play(late, false, 1);
  EXPECT_NE(v, 0);
  EXPECT_TRUE(m.IsPlaying(v));
  EXPECT_EQ(Mix(m, 500)[0], 0.0f);
  late->EnsureSamples();
  const std::vector<float> out = Mix(m, 110);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[2 * 99], 0.25f);
  EXPECT_FALSE(m.IsPlaying(v));
}

TEST(VoiceMixerTest, ALoopRunsOnAcrossItsSeamWithoutAGap) {
  // One period of a sine, 100 frames at half the device's rate: looped, it is one long sine.
  std::vector<float> sine(100);
  const double pi = 3.14159265358979;
  for (std::size_t i = 0; i < sine.size(); ++i) sine[i] = 0.5f * float(std::sin(2 * pi * i / 100));
  VoiceMixer m(44100);
  m.Play(Clip(sine, 22050), true, 1);
  const std::vector<float> out = Mix(m, 1000);
  for (int i = 0; i < 1000; ++i) {
    // Linear interpolation between the clip's frames: close to the true sine everywhere.
    const float want = 0.5f * float(std::sin(2 * pi * (i / 2.0) / 100));
    EXPECT_NEAR(out[std::size_t(2 * i)], want, 0.002f) << i;
  }
}

TEST(VoiceMixerTest, StereoClipsKeepTheirSides) {
  VoiceMixer m;
  m.Play(Clip({0.25f, -0.25f, 0.25f, -0.25f}, 44100, 2), false, 1);
  const std::vector<float> out = Mix(m, 1);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], -0.25f);
}

TEST(VoiceMixerTest, AOneShotEndsAfterItsLengthAndALoopWraps) {
  VoiceMixer m;
  const VoiceId once = m.Play(Clip({0.1f, 0.1f, 0.1f}), false, 1);
  const VoiceId loop = m.Play(Clip({0.3f, 0.3f}), true, 1);
  const std::vector<float> out = Mix(m, 6);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[std::size_t(2 * i)], 0.4f, 1e-6) << i;
  for (int i = 3; i < 6; ++i) EXPECT_NEAR(out[std::size_t(2 * i)], 0.3f, 1e-6) << i;
  EXPECT_FALSE(m.IsPlaying(once));
  EXPECT_TRUE(m.IsPlaying(loop));
  m.Stop(loop);
  EXPECT_FALSE(m.IsPlaying(loop));
  EXPECT_FLOAT_EQ(Mix(m, kFadeFrames + 2)[2 * (kFadeFrames + 1)], 0.0f);
}

TEST(VoiceMixerTest, AClipAtHalfTheDeviceRateLastsTwiceAsManyFrames) {
  VoiceMixer m(44100);
  const VoiceId v = m.Play(Clip(std::vector<float>(100, 0.5f), 22050), false, 1);
  Mix(m, 199);
  EXPECT_TRUE(m.IsPlaying(v));
  Mix(m, 1);
  EXPECT_FALSE(m.IsPlaying(v));
}

TEST(VoiceMixerTest, WithoutADeviceVoicesStillRunTheirLength) {
  VoiceMixer m;
  const VoiceId v = m.Play(Clip(std::vector<float>(44100, 0.5f)), false, 1);
  m.Skip(0.5);
  EXPECT_TRUE(m.IsPlaying(v));
  m.Skip(0.6);
  EXPECT_FALSE(m.IsPlaying(v));
  m.DropFinished();
  EXPECT_FALSE(m.IsPlaying(v));
}

TEST(VoiceMixerTest, NothingToPlayGetsNoVoice) {
  VoiceMixer m;
  EXPECT_EQ(m.Play(nullptr, false, 1), 0);
  EXPECT_EQ(m.Play(Clip({}), true, 1), 0);
  EXPECT_EQ(m.Play(Clip({0.5f}, 0), false, 1), 0);
  EXPECT_FALSE(m.IsPlaying(0));
}

}  // namespace
}  // namespace engine
