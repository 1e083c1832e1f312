// The launch screens: the splash bar's random steps and its move on at exactly 1, and the
// consent screen's stored answer and its move on after 7 seconds.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/prefs/sqlite_pref_store.h"
#include "platform/random.h"
#include "platform/testing/temp_dir_for_tests.h"
#include "screens/loading.h"
#include "screens/screens_fixture.h"
#include "screens/splash.h"

namespace screens_test {
namespace {

class LaunchTest : public ScreensFixture {
 protected:
  engine::Image* splashBar = nullptr;

  void WithSplash(float startFill) {
    launch = [this, startFill](engine::Engine& e) {
      engine::Object& bar = e.CreateObject("SplashBar");
      splashBar = &bar.AddComponent<engine::Image>();
      splashBar->SetFillAmount(startFill);
      e.CreateObject("Splash").AddComponent<Splash>().Loading = &bar;
    };
  }
  bool InMenu() const { return engine.activeSceneName() == LoadSceneUtility::MainMenu; }
};

TEST_F(LaunchTest, TheSplashBarFillsInRandomStepsNeverPastOneAndMovesOnAtOne) {
  engine::Random::Seed(5);
  WithSplash(0);
  StartAtLaunch();
  Step();
  EXPECT_TRUE(log.Contains("Loading the app open ad."));  // InitializeSDK at start
  float last = 0;
  int steps = 0;
  double full = -1;
  while (!InMenu() && engine.time() < 20) {
    Step();
    if (InMenu()) break;
    const float fill = splashBar->fillAmount();
    ASSERT_LE(fill, 1.0f);
    if (fill != last) {
      ++steps;
      if (fill < 1) {
        EXPECT_NEAR(fill - last, 0.035f, 0.0051f);
      }
      last = fill;
      if (fill == 1) full = engine.time();
    }
    if (full < 0) {
      EXPECT_LT(fill, 1.0f);
    }
  }
  ASSERT_TRUE(InMenu());
  EXPECT_GE(steps, 25);
  EXPECT_LE(steps, 34);
  // The load starts in the frame the bar reads 1 and takes the engine's few frames.
  EXPECT_NEAR(engine.time() - full, engine::Engine::kAsyncLoadFrames / 60.0, 1.5 / 60);
}

TEST_F(LaunchTest, ASplashBarAuthoredFullMovesOnAtOnce) {
  WithSplash(1);
  StartAtLaunch();
  RunFor((engine::Engine::kAsyncLoadFrames + 1) / 60.0f);
  EXPECT_TRUE(InMenu());
}

TEST_F(LaunchTest, TheConsentScreenStoresItsAnswerAndMovesOnAfterSevenSeconds) {
  launch = [](engine::Engine& e) { e.CreateObject("Consent").AddComponent<Loading>(); };
  StartAtLaunch();
  Step();
  EXPECT_EQ(PlayerPrefController::Store().GetString("NPA"), "1");
  EXPECT_TRUE(log.Contains("Loading the app open ad."));
  RunFor(6.9f);
  EXPECT_EQ(engine.activeSceneName(), "Launch");
  RunFor(0.1f);
  EXPECT_TRUE(InMenu());
  EXPECT_EQ(AdsManager::instance->NPA, "1");  // read back when the service initialised
}

// A first start whose store cannot be written (here its folder would be under a file): the
// answer is kept for the run, reads back, and the road goes on.
TEST_F(LaunchTest, TheConsentScreenMovesOnWhenTheStoreCannotBeWritten) {
  engine::TempDirForTests dir;
  std::ofstream(dir / "file") << "x";
  PlayerPrefController::SetStore(
      std::make_unique<engine::SqlitePrefStore>(dir / "file/shelfsort/prefs.db"));
  launch = [](engine::Engine& e) { e.CreateObject("Consent").AddComponent<Loading>(); };
  StartAtLaunch();
  RunFor(7.1f);
  EXPECT_TRUE(InMenu());
  EXPECT_EQ(AdsManager::instance->NPA, "1");
  int saying = 0;
  for (const auto& line : log.lines())
    saying += line.text.find("progress is not being saved") != std::string::npos;
  EXPECT_EQ(saying, 1) << "said once, however many writes failed";
}

}  // namespace
}  // namespace screens_test
