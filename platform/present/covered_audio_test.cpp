// Under a covering advert the game's sound is held, and let go once the game shows again.
#include <gtest/gtest.h>

#include <vector>

#include "platform/present/audio_system.h"
#include "platform/present/present_fixture.h"
#include "platform/present/recording_audio_backend.h"

namespace engine {
namespace {

struct PauseProbe : RecordingAudioBackend {
  std::vector<bool> pauses;
  void SetPaused(bool paused) override { pauses.push_back(paused); }
};

class CoveredAudioTest : public PresentFixture {};

TEST_F(CoveredAudioTest, SoundIsHeldOnceWhileCoveredAndLetGoAfter) {
  PauseProbe probe;
  AudioSystem& audio = engine.Get<AudioSystem>();
  audio.SetBackend(probe);
  Step();
  EXPECT_TRUE(probe.pauses.empty());
  engine.SetCovered(true);
  RunFor(0.5f);
  EXPECT_EQ(probe.pauses, (std::vector<bool>{true}));
  engine.SetCovered(false);
  Step();
  Step();
  EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false}));
  audio.SetBackend(audio.recording());
}

}  // namespace
}  // namespace engine
