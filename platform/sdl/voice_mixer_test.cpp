// The device mixer: voices sum at their volumes, end or loop at their length, follow the rate.
#include "platform/sdl/voice_mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

// Drives VoiceMixer without a device, using clips of a few samples whose sums can be worked out by
// hand. The Mix helper hands over a zeroed buffer because the mixer adds to what is there, and
// returns left and right interleaved, so frame i starts at 2 * i. Samples are constant within each
// channel, which keeps interpolation from changing the expected values.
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

TEST(VoiceMixerTest, VoicesSumAtTheirVolumesAndClipAtFullScale) {
  VoiceMixer m;
  m.Play(Clip({0.5f, 0.5f}), false, 1.0f);
  const VoiceId quiet = m.Play(Clip({0.2f, 0.2f}), false, 0.5f);
  std::vector<float> out = Mix(m, 1);
  // 0.5 * 1.0 + 0.2 * 0.5 = 0.6.
  EXPECT_FLOAT_EQ(out[0], 0.6f);
  EXPECT_FLOAT_EQ(out[1], 0.6f);  // mono goes to both sides

  m.SetVolume(quiet, 10);
  out = Mix(m, 1);
  // Volume has no upper limit, so the sum is 0.5 + 0.2 * 10 = 2.5 before it is clamped to 1.
  EXPECT_FLOAT_EQ(out[0], 1.0f);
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
  // Both voices sound for three frames, 0.1 + 0.3; after that only the two-frame loop is left.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[std::size_t(2 * i)], 0.4f, 1e-6) << i;
  for (int i = 3; i < 6; ++i) EXPECT_NEAR(out[std::size_t(2 * i)], 0.3f, 1e-6) << i;
  EXPECT_FALSE(m.IsPlaying(once));
  EXPECT_TRUE(m.IsPlaying(loop));
  m.Stop(loop);
  EXPECT_FALSE(m.IsPlaying(loop));
  EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.0f);
}

TEST(VoiceMixerTest, AClipAtHalfTheDeviceRateLastsTwiceAsManyFrames) {
  VoiceMixer m(44100);
  const VoiceId v = m.Play(Clip(std::vector<float>(100, 0.5f), 22050), false, 1);
  // Each output frame moves 0.5 clip frames: 199 reach 99.5 of 100, and one more reaches the end.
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
  // 1.1 s in total is past the one-second clip.
  m.Skip(0.6);
  EXPECT_FALSE(m.IsPlaying(v));
  m.DropFinished();
  // The voice is gone from the list now, and an unknown id also counts as not playing.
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
