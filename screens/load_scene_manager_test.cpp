// The scene loader and its loading screen: the timeline of one load, the advert flag, reloads,
// a loader carried by a later scene, and a name the build does not hold.
#include "screens/load_scene_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/screens_fixture.h"

namespace screens_test {
namespace {

using LoaderTest = ScreensFixture;

// Follows one load through its stages in order, each timed from the one before: bar at 0.9, scene
// switch, bar full, advert request, screen hidden. The tolerances are in frames of 1/60 s.
TEST_F(LoaderTest, OneLoadCoversTheSwitchThenFinishesAndHides) {
  StartAtLaunch();
  Step();
  LoadSceneUtility::isShowAd = true;
  const double asked = engine.time();
  LoadSceneUtility::LoadScene(LoadSceneUtility::Gameplay);
  EXPECT_TRUE(log.Contains("Loading scene Gameplay"));
  EXPECT_EQ(LoadSceneUtility::CurrentSceneName(), "Gameplay");
  EXPECT_TRUE(LoadingScreenShown());
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.32f / 60);  // the first frame's step, at once

  // The bar covers the screen for about 2.8 s before anything loads.
  const double covered = StepUntil([&] { return bar->fillAmount() >= 0.9f; });
  // The bar gains 0.32 a second, so 0.9 takes 2.8125 s. In whole frames, 169 steps of 0.32 / 60
  // give 0.901; the first falls in the asking frame, so 168 more take 2.8 s, inside the one-frame
  // tolerance.
  EXPECT_NEAR(covered - asked, 0.9 / 0.32, 1.0 / 60);
  EXPECT_EQ(engine.activeSceneName(), "Launch");

  const double switched = StepUntil([&] { return engine.activeSceneName() == "Gameplay"; });
  EXPECT_LE(switched - covered, 0.1);
  EXPECT_TRUE(LoadingScreenShown());  // the loader's tree survives the switch

  const double full = StepUntil([&] { return bar->fillAmount() >= 1; });
  EXPECT_NEAR(full - switched, 0.1, 2.0 / 60);
  // This log line stands for the advert request: it must be absent when the bar fills and appear
  // 0.3 s later, with the flag cleared by then. Hiding takes another 0.3 s, about 0.6 s after the
  // full bar.
  EXPECT_FALSE(log.Contains("Interstitial ad is not ready yet."));
  const double advert =
      StepUntil([&] { return log.Contains("Interstitial ad is not ready yet."); });
  EXPECT_NEAR(advert - full, 0.3, 1.5 / 60);
  EXPECT_FALSE(LoadSceneUtility::isShowAd);
  EXPECT_TRUE(LoadingScreenShown());
  const double hidden = StepUntil([&] { return !LoadingScreenShown(); });
  EXPECT_NEAR(hidden - advert, 0.3, 1.5 / 60);
  // Hiding leaves the bar full; it is the next request that starts it again from near 0.
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
}

TEST_F(LoaderTest, ReloadLoadsTheActiveSceneAndLeavesTheAdvertFlagAlone) {
  StartAtLaunch();
  LoadSceneUtility::LoadScene(LoadSceneUtility::Gameplay);
  StepUntil([&] { return !LoadingScreenShown(); });
  int builds = 0;
  // Set after the first load has finished, so the count covers the reload alone.
  gameplay = [&](engine::Engine&) { ++builds; };

  LoadSceneUtility::ReloadCurrentScene();
  EXPECT_TRUE(log.Contains("Loading scene Gameplay"));
  EXPECT_FALSE(LoadSceneUtility::isShowAd);
  StepUntil([&] { return !LoadingScreenShown(); });
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(engine.activeSceneName(), "Gameplay");
  EXPECT_FALSE(log.Contains("Interstitial ad is not ready yet."));
}

// The menu scene builds a second set of services while the first set is still alive. Each newcomer
// must go and leave the static instance pointing at the original.
TEST_F(LoaderTest, ServicesCarriedByALaterSceneRemoveThemselves) {
  bool built = false;
  menu = [&](engine::Engine& e) {
    BuildServices(e);
    built = true;
  };
  StartAtLaunch();
  // Raw pointers taken before the load let the checks below compare identity: an equal replacement
  // object would still fail.
  LoadSceneManager* loader = LoadSceneManager::Instance.get();
  AdsManager* ads = AdsManager::instance.get();
  SoundManager* sound = SoundManager::Instance.get();
  LoadSceneUtility::LoadScene(LoadSceneUtility::MainMenu);
  StepUntil([&] { return !LoadingScreenShown(); });
  ASSERT_TRUE(built);
  EXPECT_EQ(LoadSceneManager::Instance.get(), loader);
  EXPECT_EQ(AdsManager::instance.get(), ads);
  EXPECT_EQ(SoundManager::Instance.get(), sound);
  std::vector<std::string> left;
  // Destroyed roots can still be listed, so they are skipped. Exactly one object of each service
  // must remain; a surviving duplicate would add a repeated name.
  for (std::size_t i = 0; i < engine.RootCount(); ++i)
    if (!engine.Root(i).IsDestroyed()) left.push_back(engine.Root(i).name());
  EXPECT_EQ(left, (std::vector<std::string>{"LoadSceneManager", "AdsManager", "SoundManager"}));
  EXPECT_EQ(LoadSceneUtility::CurrentSceneName(), "MainMenu");
}

// A failed load still runs the loading screen to its end. The active scene stays as it was, and
// the advert flag is cleared, so the request does not carry over to the next load.
TEST_F(LoaderTest, ANameTheBuildDoesNotHoldIsLoggedAndTheScreenStillHides) {
  StartAtLaunch();
  LoadSceneUtility::isShowAd = true;
  LoadSceneUtility::LoadScene("Gallery");
  StepUntil([&] { return !LoadingScreenShown(); });
  EXPECT_FALSE(LoadingScreenShown());
  EXPECT_EQ(engine.activeSceneName(), "Launch");
  EXPECT_TRUE(log.Contains("LoadSceneAsync: no scene named \"Gallery\" in the build list"));
  EXPECT_FALSE(LoadSceneUtility::isShowAd);
}

TEST_F(LoaderTest, ASecondRequestMidwayTakesOverTheBar) {
  StartAtLaunch();
  LoadSceneUtility::LoadScene(LoadSceneUtility::Gameplay);
  RunFor(1);
  LoadSceneUtility::LoadScene(LoadSceneUtility::MainMenu);
  // After one second the bar stood near 0.32, so a value below 0.01 shows that the second request
  // restarted it; its first step is about 0.005. The first load had not begun, as that waits for
  // 0.9.
  EXPECT_LT(bar->fillAmount(), 0.01f);
  StepUntil([&] { return !LoadingScreenShown(); });
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
  EXPECT_EQ(LoadSceneUtility::CurrentSceneName(), "MainMenu");
}

}  // namespace
}  // namespace screens_test
