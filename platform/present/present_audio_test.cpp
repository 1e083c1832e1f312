// Audio sources over the recording backend, and the tone generator.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/present/audio_source.h"
#include "platform/present/audio_system.h"
#include "platform/present/present_fixture.h"
#include "platform/present/tone_generator.h"

namespace engine {
namespace {

class PresentAudioTest : public PresentFixture {
 protected:
  RecordingAudioBackend& recording = engine.Get<AudioSystem>().recording();
  // A clip exactly `frames` default frames long.
  static AudioClipRef Clip(std::string name, int frames) {
    return tone::Share(tone::Silence(std::move(name), float(frames) / 60, 600));
  }
};

TEST_F(PresentAudioTest, TheRecordingBackendShowsPlayAndStopAndClipsRunOutByThemselves) {
  AudioSource* source = nullptr;
  Build([&](Engine& e) { source = &e.CreateObject("sfx").AddComponent<AudioSource>(); });
  Step();
  source->clip = Clip("pick", 3);
  source->volume = 0.5f;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  RunFor(2.0f / 60);
  EXPECT_TRUE(source->isPlaying());
  Step();
  EXPECT_FALSE(source->isPlaying());  // three frames later the clip is over

  source->clip = Clip("music", 2);
  source->loop = true;
  source->Play();
  RunFor(1);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  const auto& ev = recording.events();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].kind, AudioEvent::Kind::Play);
  EXPECT_EQ(ev[0].clip, "pick");
  EXPECT_EQ(ev[0].volume, 0.5f);
  EXPECT_EQ(ev[0].frame, 1);
  EXPECT_EQ(ev[1].kind, AudioEvent::Kind::Play);
  EXPECT_TRUE(ev[1].loop);
  EXPECT_EQ(ev[2].kind, AudioEvent::Kind::Stop);
  EXPECT_EQ(ev[2].clip, "music");
  EXPECT_EQ(ev[2].frame, ev[1].frame + 60);
}

TEST_F(PresentAudioTest, AnotherClipStopsThePlayingSourceAndVolumeFollowsTheField) {
  AudioSource* music = nullptr;
  Build([&](Engine& e) {
    music = &e.CreateObject("SoundManager").AddComponent<AudioSource>();
    music->clip = Clip("bgMusicMainmenu", 600);
    music->loop = true;
    music->playOnAwake = true;
  });
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(recording.PlayCount("bgMusicMainmenu"), 1);
  music->clip = Clip("bgMusicGamplay", 600);
  EXPECT_FALSE(music->isPlaying());  // so a "play if not playing" switches the music
  music->Play();
  music->volume = 0.3f;
  Step();
  EXPECT_EQ(recording.Playing(), (std::vector<std::string>{"bgMusicGamplay"}));
  EXPECT_FLOAT_EQ(recording.Volume(recording.events().back().voice), 0.3f);
}

TEST_F(PresentAudioTest, ASourceStopsWhenItStopsBeingLiveAndOneShotsOverlap) {
  AudioSource* source = nullptr;
  Build([&](Engine& e) { source = &e.CreateObject("popup").AddComponent<AudioSource>(); });
  source->clip = Clip("open", 100);
  source->Play();
  source->PlayOneShot(Clip("drop", 100), 0.5f);
  source->PlayOneShot(Clip("drop", 100));
  EXPECT_EQ(recording.Playing().size(), 3u);
  EXPECT_FLOAT_EQ(recording.events()[1].volume, 0.5f);
  source->object().SetActive(false);
  EXPECT_TRUE(recording.Playing().empty());
  EXPECT_FALSE(source->isPlaying());
  source->Play();  // a source that is not live stays silent
  EXPECT_TRUE(recording.Playing().empty());
  source->object().SetActive(true);
  source->Play();
  engine.Destroy(source->object());
  EXPECT_TRUE(recording.Playing().empty());
}

TEST_F(PresentAudioTest, TheGeneratorMakesTonesEnvelopesMixesAndJoins) {
  AudioClip tone = tone::Tone("beep", Waveform::Square, 100, 0.5f, 0.25f, 1000);
  EXPECT_EQ(tone.samples.size(), 500u);
  EXPECT_FLOAT_EQ(tone.samples[0], 0.25f);
  EXPECT_FLOAT_EQ(tone.samples[6], -0.25f);  // half a period (5 samples) on
  EXPECT_FLOAT_EQ(tone.seconds(), 0.5f);
  AudioClip sine = tone::Tone("sine", Waveform::Sine, 250, 1, 1, 1000);
  EXPECT_NEAR(sine.samples[1], 1, 1e-5);  // a quarter period in
  tone::LinearEnvelope(sine, 0.1f, 0.1f);
  EXPECT_NEAR(sine.samples[0], 0, 1e-6);
  EXPECT_NEAR(sine.samples[501], 1, 1e-5);
  EXPECT_NEAR(sine.samples[999], 0, 1e-6);
  AudioClip decay = tone::Tone("d", Waveform::Square, 1, 1, 1, 1000);
  tone::ExponentialDecay(decay, 0.25f);
  EXPECT_NEAR(decay.samples[250], 0.5f, 1e-3);
  AudioClip noise = tone::Noise("hiss", 0.1f, 0.5f, 1000);
  float peak = 0;
  for (float s : noise.samples) peak = std::max(peak, std::fabs(s));
  EXPECT_LE(peak, 0.5f);
  EXPECT_GT(peak, 0.1f);
  AudioClip loud = tone::Mix("m", tone, tone::Tone("x", Waveform::Square, 100, 1, 0.9f, 1000));
  EXPECT_EQ(loud.samples.size(), 1000u);
  EXPECT_FLOAT_EQ(loud.samples[0], 1);                  // 0.25 + 0.9, clamped
  EXPECT_FLOAT_EQ(std::fabs(loud.samples[702]), 0.9f);  // past the shorter clip: the other alone
  AudioClip joined = tone::Concat("j", tone, noise);
  EXPECT_EQ(joined.samples.size(), 600u);
  EXPECT_EQ(joined.samples[500], noise.samples[0]);
}

// A clip still being made on a worker starts and is reported at once, and runs its promised
// length whether or not the worker ever gets to it: what the game sees never waits on a thread.
TEST_F(PresentAudioTest, APromisedClipStartsAtOnceAndRunsItsPromisedLength) {
  AudioSource* source = nullptr;
  Build([&](Engine& e) { source = &e.CreateObject("sfx").AddComponent<AudioSource>(); });
  Step();
  int makes = 0;
  // Six frames of 1/60 s at 600 Hz.
  AudioClipRef promised = PromiseClip("late", {600, 1, 60}, [&] {
    ++makes;
    return *Clip("late", 6);
  });
  source->clip = promised;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(recording.PlayCount("late"), 1);
  RunFor(5.0f / 60);
  EXPECT_TRUE(source->isPlaying());
  Step();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(makes, 0);  // nothing here needed the samples
  EXPECT_TRUE(promised->Pending());
}

}  // namespace
}  // namespace engine
