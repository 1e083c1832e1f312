// The settings popup as the gameplay scene carries it: the gear opens it, its buttons flip the
// switches and the music, the cross closes it.
#include "content/scenes/settings_panel.h"

#include <gtest/gtest.h>

#include "audio/setting.h"
#include "audio/sound_manager.h"
#include "content/scenes/comfort_settings.h"
#include "content/scenes/game_scenes.h"
#include "platform/present/audio_system.h"
#include "platform/present/button.h"
#include "platform/present/button_lookup.h"
#include "platform/present/input.h"
#include "platform/present/motion.h"
#include "platform/present/rect_transform.h"
#include "platform/testing/engine_fixture.h"
#include "progress/player_pref_controller.h"

namespace content {
namespace {

class SettingsPanelTest : public engine::EngineFixture {
 protected:
  void SetUp() override {
    AddGameScenes(engine);
    engine.LoadScene(kGameplayScene);
    RunFor(0.5f);
  }
  // The first object of that name on screen, else the first of that name: other popups of the
  // scene have their own close buttons.
  engine::Object& Find(const char* name) {
    engine::Object* found = nullptr;
    std::function<void(engine::Object&)> walk = [&](engine::Object& o) {
      if (o.name() == name && (!found || (!found->ActiveInHierarchy() && o.ActiveInHierarchy())))
        found = &o;
      for (std::size_t i = 0; i < o.ChildCount(); ++i) walk(o.Child(i));
    };
    for (std::size_t i = 0; i < engine.RootCount(); ++i) walk(engine.Root(i));
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // A tap at the button's centre, through the pointer as a player's.
  void Tap(const char* name) {
    engine::Object& o = Find(name);
    ASSERT_TRUE(o.ActiveInHierarchy()) << name;
    const engine::Vec2 at = *engine::ScreenCentre(o);
    engine::Input& input = engine.Get<engine::Input>();
    input.PointerDown(at);
    Step();
    input.PointerUp(at);
    Step();
  }
  std::vector<std::string> Playing() {
    return engine.Get<engine::AudioSystem>().recording().Playing();
  }
};

TEST_F(SettingsPanelTest, TheGearOpensTheSwitchesAndTheCrossClosesThem) {
  engine::Object& panel = Find("SettingsPanel");
  EXPECT_FALSE(panel.activeSelf());
  Tap("SettingsButton");
  RunFor(0.6f);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(Find("SoundOn").activeSelf());
  EXPECT_FALSE(Find("SoundOff").activeSelf());
  EXPECT_EQ(Playing(), (std::vector<std::string>{"GameplayMusic"}));

  Tap("MusicOn");
  EXPECT_TRUE(SoundManager::isStopTheMusic);
  EXPECT_TRUE(Find("MusicOff").activeSelf());
  EXPECT_TRUE(Playing().empty());
  Tap("MusicOff");
  EXPECT_EQ(Playing(), (std::vector<std::string>{"GameplayMusic"}));

  Tap("SoundOn");
  EXPECT_TRUE(SoundManager::isStopTheVolume);
  EXPECT_EQ(PlayerPrefController::Store().GetInt(SoundManager::kVolumeKey), 1);
  EXPECT_TRUE(Find("SoundOff").activeSelf());

  Tap("CloseButton");
  RunFor(0.6f);
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(SettingsPanelTest, RateUsAsksForTheStorePage) {
  Tap("SettingsButton");
  RunFor(0.6f);
  Tap("RateUsButton");
  EXPECT_EQ(log.Count("OpenURL " + engine.app().StorePageAddress()), 1);
}

// The two comfort switches store under their own keys; with motion reduced the popup closes in a
// fifth of the time (0.1 s instead of 0.5 s), and switched back it takes its own time again.
TEST_F(SettingsPanelTest, ReduceMotionShortensThePopupAndBiggerGoodsIsStored) {
  engine::Object& panel = Find("SettingsPanel");
  Tap("SettingsButton");
  RunFor(0.6f);
  EXPECT_TRUE(Find("ReduceMotionOff").activeSelf());
  Tap("ReduceMotionOff");
  EXPECT_TRUE(engine::Motion::Reduced());
  EXPECT_TRUE(Find("ReduceMotionOn").activeSelf());
  EXPECT_EQ(PlayerPrefController::Store().GetInt(ComfortSettings::kReduceMotionKey), 1);
  Tap("BiggerGoodsOff");
  EXPECT_TRUE(ComfortSettings::BiggerGoods());
  EXPECT_TRUE(Find("BiggerGoodsOn").activeSelf());
  EXPECT_EQ(PlayerPrefController::Store().GetInt(ComfortSettings::kBiggerGoodsKey), 1);
  Tap("CloseButton");
  RunFor(0.15f);
  EXPECT_FALSE(panel.activeSelf()) << "a reduced close takes 0.1 s";

  Tap("SettingsButton");
  RunFor(0.6f);
  Tap("ReduceMotionOn");
  EXPECT_FALSE(engine::Motion::Reduced());
  EXPECT_EQ(PlayerPrefController::Store().GetInt(ComfortSettings::kReduceMotionKey), 0);
  Tap("CloseButton");
  RunFor(0.15f);
  EXPECT_TRUE(panel.activeSelf()) << "the full close takes 0.5 s";
  RunFor(0.45f);
  EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
}  // namespace content
