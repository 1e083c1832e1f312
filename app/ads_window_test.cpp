// An advert in a real window: the rewarded ad covers the gameplay scene, pays after its watch
// time, and a click of the window system's own mouse on its close button takes it away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ads/ads_manager.h"
#include "content/scenes/game_scenes.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/engine.h"
#include "platform/present/renderer.h"
#include "platform/random.h"
#include "platform/sdl/window_backend.h"
#include "platform/sdl/window_events.h"

namespace app {
namespace {

TEST(AdsWindowTest, AMouseClickOnTheCloseButtonEndsTheAdvert) {
  engine::Random::Seed(5);
  engine::Engine engine;
  std::string why;
  auto window = engine::WindowBackend::Open(engine, engine::WindowSettings{}, why);
  ASSERT_NE(window, nullptr) << why;
  engine::Renderer& renderer = engine.Get<engine::Renderer>();
  renderer.SetBackend(window.get());
  content::AddGameScenes(engine);
  engine.LoadScene(content::kGameplayScene);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      window->PumpEvents();
      engine.Step(1.0f / 60);
    }
  };
  frames(120);  // the service's first loads are in
  AdsManager* ads = AdsManager::instance.get();
  ASSERT_NE(ads, nullptr);
  int paid = 0;
  ads->ShowRewardedAd(AdsManager::RewardedCallBack([&] { ++paid; }));
  auto& network = engine.Get<engine::ads::SimulatedAdNetwork>();
  frames(int(network.settings().watchSeconds * 60) + 5);
  EXPECT_TRUE(engine.covered());
  EXPECT_EQ(paid, 1);
  if (const char* dir = std::getenv("DEMO_SHOT_DIR")) {
    EXPECT_TRUE(window->SaveScreenshot(renderer.drawList(), std::string(dir) + "/rewarded_ad.png"));
  }

  // The close button in window points, whatever window the window system gave us.
  const engine::Vec2 close = window->ScreenToWindow(network.CloseButtonCentre());
  engine::window_events::MouseDown(*window, close);
  frames(1);
  engine::window_events::MouseUp(*window, close);
  frames(2);
  EXPECT_FALSE(engine.covered());
  EXPECT_FALSE(network.fullScreenShowing());
  renderer.SetBackend(nullptr);
}

}  // namespace
}  // namespace app
