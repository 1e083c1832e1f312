// The settings panel: paired buttons, switches flipped in memory and store together, music
// following at once, and the store link.
#include "audio/setting.h"

#include <gtest/gtest.h>

#include "audio/audio_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Puts a settings panel with four child buttons into the scenes the tests build, then drives it by
// calling its operations directly. SetUp only fills the extra hook, which the fixture's scene
// builders run when a scene loads, so it must be set before Launch. Each tap is checked where it
// leaves a trace: the static switches, the store, the buttons' active flags and the audio record.
class SettingTest : public AudioFixture {
 protected:
  // Looked up afresh on each call, because every scene load builds its own panel.
  Setting* setting() { return engine.FindObjectOfType<Setting>(); }
  engine::Object* Button(const char* name) { return engine.Find("Settings")->FindChild(name); }
  bool Shown(const char* name) { return Button(name)->activeSelf(); }

  void SetUp() override {
    extra = [](engine::Engine& e) {
      engine::Object& panel = e.CreateObject("Settings");
      auto& s = panel.AddComponent<Setting>();
      s.onSoundButton = &e.CreateObject("SoundOn", &panel);
      s.offSoundButton = &e.CreateObject("SoundOff", &panel);
      s.onMusicButton = &e.CreateObject("MusicOn", &panel);
      s.offMusicButton = &e.CreateObject("MusicOff", &panel);
    };
  }
};

TEST_F(SettingTest, TheButtonsShowTheStoredSwitchesWhenThePanelStarts) {
  // Stored before Launch, since the manager reads its switches in Awake; the missing sound key
  // reads as 0, so sound stays on.
  Store(SoundManager::kMusicKey, 1);
  Launch();
  EXPECT_TRUE(Shown("MusicOff"));
  EXPECT_FALSE(Shown("MusicOn"));
  EXPECT_TRUE(Shown("SoundOn"));
  EXPECT_FALSE(Shown("SoundOff"));
}

TEST_F(SettingTest, SoundControlFlipsTheSwitchAndStoresIt) {
  Launch();
  setting()->SoundControl();
  EXPECT_TRUE(SoundManager::isStopTheVolume);
  EXPECT_EQ(PlayerPrefController::Store().GetInt(SoundManager::kVolumeKey), 1);
  EXPECT_TRUE(Shown("SoundOff"));
  EXPECT_FALSE(Shown("SoundOn"));
  // With sound off, a click stops the click source instead of playing.
  manager().PlaySfx(manager().clickSource.get(), click, false);
  Step();
  // While muted, PlaySfx stops the source and returns before Play, so no start is recorded.
  EXPECT_EQ(Plays("click"), 0);
  setting()->SoundControl();
  EXPECT_FALSE(SoundManager::isStopTheVolume);
  EXPECT_EQ(PlayerPrefController::Store().GetInt(SoundManager::kVolumeKey), 0);
  EXPECT_TRUE(Shown("SoundOn"));
  EXPECT_FALSE(Shown("SoundOff"));
}

TEST_F(SettingTest, MusicControlStopsAtOnceAndRestartsTheMenuMusicInTheMenu) {
  Launch();
  setting()->MusicControl();
  Step();
  EXPECT_TRUE(Playing().empty());
  EXPECT_EQ(PlayerPrefController::Store().GetInt(SoundManager::kMusicKey), 1);
  EXPECT_TRUE(Shown("MusicOff"));
  setting()->MusicControl();
  Step();
  EXPECT_EQ(Playing(), Strings{"menu"});
  EXPECT_EQ(PlayerPrefController::Store().GetInt(SoundManager::kMusicKey), 0);
}

TEST_F(SettingTest, MusicTurnedOnOutsideTheMenuIsTheGameplayMusicAtTheSceneVolume) {
  Store(SoundManager::kMusicKey, 1);
  Launch();
  for (const char* scene : {"Gameplay", "Gallery"}) {
    Load(scene);
    // The manager outlives the load and its listener asks for music again, but the set switch
    // makes PlayMusic stop the source.
    EXPECT_TRUE(Playing().empty()) << scene;
    setting()->MusicControl();  // on
    Step();
    EXPECT_EQ(Playing(), Strings{"game"}) << scene;
    // The scene load sets the volume even while music is off, and MusicControl leaves it alone.
    const float volume = std::string(scene) == "Gameplay" ? 0.3f : 1.0f;
    EXPECT_FLOAT_EQ(audio().Volume(LastVoice("game")), volume) << scene;
    // The static switch carries into the next scene, so without this the next tap would turn music
    // off.
    setting()->MusicControl();  // off again
  }
}

TEST_F(SettingTest, WithoutAManagerMusicControlOnlyStoresTheSwitch) {
  // With no manager built, Instance is null and MusicControl returns right after storing.
  Build([&](engine::Engine& e) { extra(e); });
  setting()->MusicControl();
  EXPECT_TRUE(SoundManager::isStopTheMusic);
  EXPECT_EQ(PlayerPrefController::Store().GetInt(SoundManager::kMusicKey), 1);
  EXPECT_TRUE(Playing().empty());
}

TEST_F(SettingTest, RateUsOpensTheStorePageAtOnceWithoutASound) {
  Launch();
  std::vector<std::string> opened;
  engine.app().urlOpener = [&](std::string_view url) { opened.emplace_back(url); };
  engine.app().packageId = "com.example.sort";
  ASSERT_TRUE(setting()->Call("RateUs"));
  EXPECT_EQ(opened, Strings{"https://play.google.com/store/apps/details?id=com.example.sort"});
  EXPECT_EQ(Plays("click"), 0);
  EXPECT_TRUE(setting()->HasOperation("SoundControl"));
  EXPECT_TRUE(setting()->HasOperation("MusicControl"));
  // Only methods listed in the Operations table can be called by name.
  EXPECT_FALSE(setting()->HasOperation("Start"));
}

}  // namespace
