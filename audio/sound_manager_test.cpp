// The sound manager: one instance, switches from the store, music that follows the scenes, and
// PlaySfx's restart and silence rules.
#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include "audio/audio_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class SoundManagerTest : public AudioFixture {};

TEST_F(SoundManagerTest, AFirstLaunchHasMusicAndSoundOnAndLoopsTheMenuMusic) {
  Launch();
  EXPECT_FALSE(SoundManager::isStopTheMusic);
  EXPECT_FALSE(SoundManager::isStopTheVolume);
  EXPECT_FALSE(SoundManager::isStopTheVibration);
  EXPECT_EQ(log.Count("OnEnable called"), 1);
  RunFor(2.5f);  // past the one-second clip's end
  EXPECT_EQ(Playing(), Strings{"menu"});
  EXPECT_EQ(Plays("menu"), 1);
  EXPECT_TRUE(audio().Loops(LastVoice("menu")));
  EXPECT_FLOAT_EQ(audio().Volume(LastVoice("menu")), 1.0f);
}

TEST_F(SoundManagerTest, MusicFollowsTheScenesWithTheirVolumes) {
  Launch();
  Load("Gameplay");
  EXPECT_EQ(Playing(), Strings{"game"});
  EXPECT_FLOAT_EQ(audio().Volume(LastVoice("game")), 0.3f);
  Load("MainMenu");  // its copy of the manager removes itself
  EXPECT_EQ(Playing(), Strings{"menu"});
  EXPECT_FLOAT_EQ(audio().Volume(LastVoice("menu")), 1.0f);
  EXPECT_EQ(log.Count("OnEnable called"), 1);
  // Any other scene gets the menu's music from the scene hook.
  Load("Gallery");
  EXPECT_EQ(Playing(), Strings{"menu"});
  EXPECT_EQ(Plays("menu"), 2);  // the same clip on: not restarted
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItselfButStillLoadsTheSwitches) {
  Launch();
  SoundManager* first = &manager();
  Store(SoundManager::kVolumeKey, 1);
  SoundManager* second = nullptr;
  Build([&](engine::Engine& e) { second = &BuildSoundManager(e); }, "MainMenu");
  EXPECT_EQ(SoundManager::Instance.get(), first);
  EXPECT_TRUE(second->IsDestroyed());
  EXPECT_TRUE(SoundManager::isStopTheVolume);
  EXPECT_EQ(Plays("menu"), 1);
}

TEST_F(SoundManagerTest, OnlyAStoredOneSwitchesOff) {
  struct Case {
    int music, volume, vibration;
    bool musicOff, volumeOff, vibrationOff;
  };
  for (const Case& c : {Case{1, 1, 1, true, true, true}, Case{2, 0, -1, false, false, false},
                        Case{0, 2, 1, false, false, true}}) {
    Store(SoundManager::kMusicKey, c.music);
    Store(SoundManager::kVolumeKey, c.volume);
    Store(SoundManager::kVibrationKey, c.vibration);
    Build([](engine::Engine& e) { BuildSoundManager(e); }, "Other");
    EXPECT_EQ(SoundManager::isStopTheMusic, c.musicOff) << c.music;
    EXPECT_EQ(SoundManager::isStopTheVolume, c.volumeOff) << c.volume;
    EXPECT_EQ(SoundManager::isStopTheVibration, c.vibrationOff) << c.vibration;
  }
}

TEST_F(SoundManagerTest, WithMusicOffNoMusicStartsAtLaunchOrOnSceneChanges) {
  Store(SoundManager::kMusicKey, 1);
  Launch();
  Load("Gameplay");
  Load("MainMenu");
  EXPECT_TRUE(Playing().empty());
  EXPECT_EQ(Plays("menu") + Plays("game"), 0);
  // The clip is not changed while music is off: the source still has none.
  EXPECT_EQ(manager().musicSource()->clip, nullptr);
}

TEST_F(SoundManagerTest, APlayingSourceIsLeftAloneUnlessOverridden) {
  Launch();
  engine::AudioSource* source = manager().gameplaySource1.get();
  manager().PlaySfx(source, pick, false);
  Step();
  EXPECT_EQ(Plays("pick"), 1);
  // Assigning another clip stops the source, so the second call starts it again.
  manager().PlaySfx(source, drop, false);
  Step();
  EXPECT_EQ(Plays("drop"), 1);
  manager().PlaySfx(source, drop, false);
  manager().PlaySfx(source, false);
  Step();
  EXPECT_EQ(Plays("drop"), 1);
  manager().PlaySfx(source, drop, true);
  Step();
  EXPECT_EQ(Plays("drop"), 2);
  manager().PlaySfx(source, true);
  Step();
  EXPECT_EQ(Plays("drop"), 3);
  RunFor(1.5f);
  manager().PlaySfx(source, false);  // run out: the same clip starts again
  Step();
  EXPECT_EQ(Plays("drop"), 4);
}

TEST_F(SoundManagerTest, WithSoundOffBothFormsStopTheSourceAndAMissingSourceIsIgnored) {
  Launch();
  engine::AudioSource* click = manager().clickSource.get();
  manager().PlaySfx(click, pick, false);
  Step();
  SoundManager::isStopTheVolume = true;
  manager().PlaySfx(click, drop, false);
  Step();
  EXPECT_FALSE(click->isPlaying());
  EXPECT_EQ(click->clip, pick);  // not changed
  EXPECT_EQ(Plays("drop"), 0);
  manager().PlaySfx(click, pick, false);
  manager().PlaySfx(click, true);
  Step();
  EXPECT_EQ(Plays("pick"), 1);
  manager().PlaySfx(nullptr, drop, false);
  manager().PlaySfx(nullptr, true);
  EXPECT_EQ(Playing(), Strings{"menu"});  // the music goes on
}

// Overlapping effects each get a voice: the gameplay source, then the spares, then new spares
// up to the cap; nothing is lost until more than that ring at once.
TEST_F(SoundManagerTest, OverlappingEffectsEachTakeAFreeVoiceUpToTheCap) {
  Launch();
  const int voices = 1 + SoundManager::kMaxSpareVoices;
  for (int i = 0; i < voices + 2; ++i) manager().PlayOnFreeVoice(pick);
  Step();
  EXPECT_EQ(Plays("pick"), voices);
  engine::Object* spares = manager().object().FindChild(SoundManager::kSpareVoicesName);
  ASSERT_NE(spares, nullptr);
  EXPECT_EQ(spares->ComponentCount(), std::size_t(SoundManager::kMaxSpareVoices));
  RunFor(1.1f);  // all run out: the gameplay source is free again
  manager().PlayOnFreeVoice(drop);
  EXPECT_TRUE(manager().gameplaySource1->isPlaying());
}

// Clears close together climb a step each, up to the top step; a pause resets the climb.
TEST_F(SoundManagerTest, ClearsInQuickSuccessionClimbAndAPauseStartsAgain) {
  Launch();
  const engine::AudioClipRef up1 = Clip("up1"), up2 = Clip("up2");
  manager().modelDone = Clip("clear");
  manager().modelDoneRising = {up1, up2};
  const float gap = float(SoundManager::kClearSuccessionSeconds);
  const std::vector<std::pair<float, const char*>> clears{
      {0, "clear"}, {1, "up1"}, {gap - 0.1f, "up2"}, {1, "up2"}, {gap + 0.1f, "clear"}, {0.5f, "up1"}};
  for (const auto& [after, expected] : clears) {
    RunFor(after);
    EXPECT_EQ(manager().ClearInSuccession()->name, expected) << after;
  }
  // Without raised clips (a scene authored before them), every clear is the same.
  manager().modelDoneRising.clear();
  EXPECT_EQ(manager().ClearInSuccession()->name, "clear");
}

}  // namespace
