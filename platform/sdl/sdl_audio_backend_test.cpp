// The device audio backend: plays on a device when there is one, goes silent when there is not.
#include "platform/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/testing/log_capture.h"

namespace engine {
namespace {

// Runs the backend once without a device and once on SDL's dummy driver. The driver variable and
// the LogCapture must come before the backend, whose constructor opens the device and logs any
// failure. The clip leaves rate and channels to AudioClip's defaults, on which its length in
// seconds depends.
AudioClipRef OneSecond() {
  auto c = std::make_shared<AudioClip>();
  c->name = "tone";
  c->samples.assign(44100, 0.25f);
  return c;
}

TEST(SdlAudioBackendTest, NoDeviceMeansOneLineAndVoicesThatStillEnd) {
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  SdlAudioBackend audio;
  EXPECT_FALSE(audio.hasDevice());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
  EXPECT_NE(log.lines()[0].text.find("playing silence"), std::string::npos);

  const VoiceId v = audio.Play(OneSecond(), false, 1);
  EXPECT_NE(v, 0);
  for (long frame = 1; frame <= 30; ++frame) audio.Advance(frame, 1.0f / 60);
  EXPECT_TRUE(audio.IsPlaying(v));
  // The first 30 steps reach 0.5 s; these 31 reach 61/60 s, one step beyond the clip's end to
  // absorb float rounding.
  for (long frame = 31; frame <= 61; ++frame) audio.Advance(frame, 1.0f / 60);
  EXPECT_FALSE(audio.IsPlaying(v));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SdlAudioBackendTest, ADeviceVoicePlaysUntilStopped) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  LogCapture log;
  SdlAudioBackend audio;
  ASSERT_TRUE(audio.hasDevice()) << (log.lines().empty() ? "" : log.lines()[0].text);
  // Looping, so the audio thread cannot end the voice before Stop, however slowly the test runs.
  const VoiceId loop = audio.Play(OneSecond(), true, 0.5f);
  audio.SetVolume(loop, 0.25f);
  audio.Advance(1, 1.0f / 60);
  EXPECT_TRUE(audio.IsPlaying(loop));
  audio.Stop(loop);
  audio.Advance(2, 1.0f / 60);
  EXPECT_FALSE(audio.IsPlaying(loop));
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace engine
