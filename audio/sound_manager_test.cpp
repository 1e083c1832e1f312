// Effects through the sound manager: the one instance, and PlaySfx's restart and silence rules.
#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/present/audio_source.h"
#include "platform/present/audio_system.h"
#include "platform/testing/engine_fixture.h"

namespace {

class SoundManagerTest : public engine::EngineFixture {
 protected:
  SoundManager* manager = nullptr;
  engine::AudioSource* source = nullptr;
  engine::AudioClipRef pick = Clip("pick"), drop = Clip("drop");

  void SetUp() override {
    Build([&](engine::Engine& e) {
      engine::Object& o = e.CreateObject("SoundManager");
      source = &o.AddComponent<engine::AudioSource>();
      manager = &o.AddComponent<SoundManager>();
    });
  }
  static engine::AudioClipRef Clip(const char* name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(44100, 0.0f);  // one second
    return clip;
  }
  int Plays(const char* clip) {
    return engine.Get<engine::AudioSystem>().recording().PlayCount(clip);
  }
};

TEST_F(SoundManagerTest, ASecondManagerRemovesItself) {
  engine::Object* second = nullptr;
  Build([&](engine::Engine& e) {
    second = &e.CreateObject("SoundManager copy");
    second->AddComponent<SoundManager>();
  });
  EXPECT_EQ(SoundManager::Instance.get(), manager);
  EXPECT_TRUE(second->IsDestroyed());
}

TEST_F(SoundManagerTest, APlayingSourceIsLeftAloneUnlessOverridden) {
  manager->PlaySfx(source, pick, false);
  Step();
  EXPECT_EQ(Plays("pick"), 1);
  // Assigning another clip stops the source, so the second call starts it again.
  manager->PlaySfx(source, drop, false);
  Step();
  EXPECT_EQ(Plays("drop"), 1);
  manager->PlaySfx(source, drop, false);
  Step();
  EXPECT_EQ(Plays("drop"), 1);
  manager->PlaySfx(source, drop, true);
  Step();
  EXPECT_EQ(Plays("drop"), 2);
}

TEST_F(SoundManagerTest, WithSoundOffTheSourceIsStoppedAndAMissingSourceIgnored) {
  manager->PlaySfx(source, pick, false);
  SoundManager::isStopTheVolume = true;
  manager->PlaySfx(source, drop, false);
  Step();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->clip, pick);
  EXPECT_EQ(Plays("drop"), 0);
  manager->PlaySfx(nullptr, drop, false);
}

}  // namespace
