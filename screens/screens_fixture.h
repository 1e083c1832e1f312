// A headless engine with a three-scene build list (launch, "MainMenu", "Gameplay") and the three
// surviving services of the launch scene: the scene loader with its loading screen, the ad
// service and the sound manager.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/ad_settings.h"
#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/object.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/present/audio_clip.h"
#include "platform/present/audio_system.h"
#include "platform/present/image.h"
#include "platform/testing/engine_fixture.h"
#include "progress/player_pref_controller.h"
#include "screens/load_scene_manager.h"
#include "screens/load_scene_utility.h"
#include "screens/loading_screen_controller.h"

namespace screens_test {

class ScreensFixture : public engine::EngineFixture {
 protected:
  // What each scene holds beyond the loader; tests fill these in before loading.
  std::function<void(engine::Engine&)> launch, menu, gameplay;
  LoadingScreenController* loadingScreen = nullptr;
  engine::Image* bar = nullptr;

  void SetUp() override {
    // No advert ever fills, so none covers the screens; the requests still show in the log.
    engine.Get<engine::ads::SimulatedAdNetwork>().settings().fillRate = 0;
    PlayerPrefController::SetStore(std::make_unique<engine::MemoryPrefStore>());
    LoadSceneUtility::isShowAd = false;
    engine.AddScene("Launch", [this](engine::Engine& e) {
      BuildServices(e);
      if (launch) launch(e);
    });
    engine.AddScene(LoadSceneUtility::MainMenu, [this](engine::Engine& e) {
      if (menu) menu(e);
    });
    engine.AddScene(LoadSceneUtility::Gameplay, [this](engine::Engine& e) {
      if (gameplay) gameplay(e);
    });
  }
  void TearDown() override {
    PlayerPrefController::SetStore(std::make_unique<engine::MemoryPrefStore>());
    LoadSceneUtility::isShowAd = false;
  }

  // The loader object with its hidden loading screen, as the launch scene authors it.
  LoadSceneManager& BuildLoader(engine::Engine& e) {
    engine::Object& o = e.CreateObject("LoadSceneManager");
    auto& manager = o.AddComponent<LoadSceneManager>();
    engine::Object& screen = e.CreateObject("LoadingScreen", &o);
    screen.SetActive(false);
    auto& controller = screen.AddComponent<LoadingScreenController>();
    engine::Object& fill = e.CreateObject("Bar", &screen);
    controller.fillImg1 = &fill.AddComponent<engine::Image>();
    manager.loadingScreenController = &controller;
    if (!loadingScreen) {
      loadingScreen = &controller;
      bar = controller.fillImg1.get();
    }
    return manager;
  }

  // The three services as a scene holds them; in a later scene, copies that remove themselves.
  void BuildServices(engine::Engine& e) {
    BuildLoader(e);
    AdSettings{}.ApplyTo(e.CreateObject("AdsManager").AddComponent<AdsManager>());
    SoundManager& sound = BuildSoundManager(e);
    sound.btnClick1 = Clip("Click1");
    sound.btnClick2 = Clip("Click2");
  }
  static engine::AudioClipRef Clip(const char* name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(4410, 0.0f);
    return clip;
  }
  int Plays(const char* clip) {
    return engine.Get<engine::AudioSystem>().recording().PlayCount(clip);
  }

  void StartAtLaunch() { engine.LoadScene(std::size_t{0}); }
  bool LoadingScreenShown() const { return loadingScreen->object().ActiveInHierarchy(); }
  // Steps 1/60 s frames until `done` holds or `limit` seconds have passed; the game time then.
  double StepUntil(const std::function<bool()>& done, double limit = 30) {
    const double end = engine.time() + limit;
    while (!done() && engine.time() < end) Step();
    return engine.time();
  }
};

}  // namespace screens_test
