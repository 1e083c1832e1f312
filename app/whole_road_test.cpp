// The whole road a phone takes, from the launch scene: the consent screen, the menu, play,
// level 1 and level 2 won by autoplay through the pointer, home, and the menu again with the
// new coins and "Level 3"; the adverts asked for on the way, in order. Then a second start on
// the same saved data: the splash screen, and nothing granted again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplayer.h"
#include "app/game_session.h"
#include "board/level_controller.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/level_library.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/class_state.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/present/button.h"
#include "platform/present/button_lookup.h"
#include "platform/present/rect_transform.h"
#include "platform/present/text.h"
#include "platform/random.h"
#include "progress/player_pref_controller.h"
#include "screens/load_scene_manager.h"
#include "screens/loading.h"
#include "screens/loading_screen_controller.h"
#include "screens/main_menu.h"
#include "screens/splash.h"

namespace app {
namespace {

using P = PlayerPrefController;

constexpr float kFrame = 1.0f / 60;
constexpr long kFrameCap = 60L * 60 * 3;  // three minutes of game time

// Small levels, one move each, so the road is quick to play: three goods of one kind on two
// racks, two on one of them.
content::LevelLibrary OneMoveLevels() {
  std::vector<content::LevelLibrary::Entry> entries;
  for (int i = 1; i <= 3; ++i)
    entries.push_back({"level_0" + std::to_string(i) + ".json",
                       R"({"totalItems": 1, "racks": [
                           {"position": [-1.6, 0], "slots": 3,
                            "layout": {"size": 1, "rows": [[true, true, false]]}},
                           {"position": [1.6, 0], "slots": 3,
                            "layout": {"size": 1, "rows": [[true, false, false]]}}]})"});
  return content::LevelLibrary(std::move(entries));
}

class WholeRoadTest : public ::testing::Test {
 protected:
  std::string dataDir;

  void SetUp() override {
    dataDir = ::testing::TempDir() + "whole_road_" + std::to_string(::getpid());
    std::filesystem::remove_all(dataDir);
  }
  void TearDown() override {
    engine::ClassState::ResetAll();
    std::filesystem::remove_all(dataDir);
  }

  // A new process: class-level values as at start, the saved data opened again.
  void StartProcess() {
    engine::ClassState::ResetAll();
    P::SetStore(std::make_unique<engine::SqlitePrefStore>(dataDir + "/prefs.db"));
    engine::Random::Seed(21);
  }

  static bool LoadingScreenShown() {
    const LoadSceneManager* loader = LoadSceneManager::Instance.get();
    const LoadingScreenController* screen =
        loader ? loader->loadingScreenController.get() : nullptr;
    return screen && screen->object().ActiveInHierarchy();
  }
  // The menu as the player sees it: its scene, no loading screen over it.
  static MainMenu* MenuOnScreen(engine::Engine& e) {
    if (e.activeSceneName() != content::kMainMenuScene || LoadingScreenShown()) return nullptr;
    return e.FindObjectOfType<MainMenu>();
  }
  static engine::Button* ButtonNamed(engine::Engine& e, const char* name) {
    return engine::FindButton(e, name, engine::ButtonLookup::Interactable);
  }
  static void Tap(GameSession& session, engine::Button& button) {
    const engine::Vec2 at = *engine::ScreenCentre(button.object());
    session.PointerDown(at);
    session.Step(kFrame);
    session.PointerUp(at);
    session.Step(kFrame);
  }
  // A full-screen advert, after a second on screen: its close button, pressed.
  static void CloseAdvert(GameSession& session) {
    auto& network = session.engine().Get<engine::ads::SimulatedAdNetwork>();
    if (!network.fullScreenShowing() || network.showingSeconds() < 1) return;
    const engine::Vec2 at = network.CloseButtonCentre();
    session.PointerDown(at);
    session.Step(kFrame);
    session.PointerUp(at);
  }
  // Lines of `all` that match `wanted` in order, each after the last one found; the first
  // missing one, or "" when all are there.
  static std::string MissingInOrder(const std::vector<std::string>& all,
                                    const std::vector<std::string>& wanted) {
    std::size_t at = 0;
    for (const std::string& w : wanted) {
      while (at < all.size() && all[at].rfind(w, 0) != 0) ++at;
      if (at == all.size()) return w;
      ++at;
    }
    return {};
  }
};

TEST_F(WholeRoadTest, AFirstStartPlaysTwoLevelsGoesHomeAndASecondStartGrantsNothing) {
  StartProcess();
  std::vector<std::string> lines;
  int coinsAtMenu = 0;
  {
    engine::Engine e;
    content::AddGameScenes(e, OneMoveLevels());
    GameSession session(e);
    std::ostringstream out;
    Autoplayer autoplayer(session, out);
    auto previous = std::move(session.onLogLine);
    session.onLogLine = [&](std::string_view line) {
      lines.emplace_back(line);
      if (previous) previous(line);
    };
    e.LoadScene(std::size_t{0});
    EXPECT_NE(e.FindObjectOfType<Loading>(), nullptr) << "a first start shows the consent screen";
    EXPECT_EQ(e.FindObjectOfType<Splash>(), nullptr);

    long f = 0;
    // Autoplay takes the road until the third level's board is on screen.
    for (; f < kFrameCap && P::CurrentLevel() < 2; ++f) {
      autoplayer.BeforeFrame();
      session.Step(kFrame);
      ASSERT_FALSE(autoplayer.stuck());
    }
    // The payout, then the loading screen over the next load, then the third level's board.
    for (; f < kFrameCap && !LoadingScreenShown(); ++f) {
      autoplayer.BeforeFrame();
      session.Step(kFrame);
    }
    for (; f < kFrameCap && !(LevelController::Instance && !LoadingScreenShown()); ++f) {
      autoplayer.BeforeFrame();
      session.Step(kFrame);
    }
    ASSERT_EQ(autoplayer.wins(), 2)
        << out.str() << "\nscene " << e.activeSceneName() << " time " << e.time() << "\n"
        << session.Dump();
    EXPECT_EQ(P::Store().GetString("NPA"), "1");
    coinsAtMenu = P::Coins();
    EXPECT_GE(coinsAtMenu, 20 + 2 * 20);
    EXPECT_LE(coinsAtMenu, 20 + 2 * 24);

    // Home, from the level's heads-up strip.
    engine::Button* home = ButtonNamed(e, "HomeButton");
    ASSERT_NE(home, nullptr);
    Tap(session, *home);
    MainMenu* menu = nullptr;
    for (; f < kFrameCap && !(menu = MenuOnScreen(e)); ++f) {
      CloseAdvert(session);  // as a player would
      session.Step(kFrame);
    }
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->lvlTxt->text, "Level 3");
    EXPECT_EQ(menu->coinTxt->text, std::to_string(coinsAtMenu));
    EXPECT_EQ(menu->heartTxt->text, "5");
  }
  const std::string missing = MissingInOrder(
      lines,
      {"Loading the app open ad.", "Loading the interstitial ad.", "Loading the rewarded ad.",
       "Showing app open ad.",  // the menu's start
       "Loading scene Gameplay",
       "Showing interstitial ad.",                            // after the first level's load
       "Loading scene Gameplay", "Showing interstitial ad.",  // the next level
       "Loading scene Gameplay", "Showing interstitial ad.",  // and the one after
       "Loading scene MainMenu", "Showing app open ad.",      // home: the menu starts
       "Showing interstitial ad."});                          // under the loading screen
  EXPECT_EQ(missing, "") << "the advert lines in order";
  // The bottom banner from the first play, whenever its answer came.
  EXPECT_EQ(MissingInOrder(lines, {"Adaptive Banner view loaded an ad"}), "");

  // The same saved data, a new process: the splash screen this time, and the stock as it was.
  StartProcess();
  {
    engine::Engine e;
    content::AddGameScenes(e, OneMoveLevels());
    GameSession session(e);
    std::ostringstream out;
    Autoplayer autoplayer(session, out);
    e.LoadScene(std::size_t{0});
    EXPECT_NE(e.FindObjectOfType<Splash>(), nullptr) << "a later start shows the splash screen";
    EXPECT_EQ(e.FindObjectOfType<Loading>(), nullptr);
    MainMenu* menu = nullptr;
    for (long f = 0; f < 60 * 60 && !(menu = MenuOnScreen(e)); ++f) {
      autoplayer.BeforeFrame();
      session.Step(kFrame);
    }
    ASSERT_NE(menu, nullptr);
    session.Step(kFrame);
    EXPECT_EQ(menu->coinTxt->text, std::to_string(coinsAtMenu));
    EXPECT_EQ(menu->lvlTxt->text, "Level 3");
    EXPECT_EQ(menu->hammerTxt->text, "2");
  }
}

}  // namespace
}  // namespace app
