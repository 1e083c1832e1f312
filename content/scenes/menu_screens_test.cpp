// The launch and menu scenes as authored, on a 9:16 and a 9:19.5 phone: the consent screen,
// the splash, the loading screen, the menu, the level panel with a booster chosen, the settings.
// Each screen's pixels are checked where it matters; SCENE_SHOT_DIR names a folder to save them
// in, for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/daily/daily_date.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/gameplay_scene.h"
#include "level_flow/game_controller.h"
#include "level_flow/purchase_popup.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/calendar.h"
#include "platform/engine.h"
#include "platform/headless/contact_sheet.h"
#include "platform/headless/headless_loop.h"
#include "platform/headless/surface_renderer.h"
#include "platform/headless/text_contrast.h"
#include "platform/object.h"
#include "platform/present/button.h"
#include "platform/present/button_lookup.h"
#include "platform/present/input.h"
#include "platform/present/outline.h"
#include "platform/present/rect_transform.h"
#include "platform/present/renderer.h"
#include "platform/present/text.h"
#include "platform/testing/engine_fixture.h"
#include "progress/testing/fresh_progress.h"
#include "screens/main_menu.h"

namespace content {
namespace {

class MenuScreensTest : public ::testing::TestWithParam<int> {
 protected:
  engine::Engine e;
  std::unique_ptr<engine::SurfaceRenderer> surface;

  void SetUp() override {
    FreshProgress();
    e.app().screenHeight = GetParam();
    surface = std::make_unique<engine::SurfaceRenderer>(540, GetParam() / 2,
                                                        engine::DefaultFontPath(), GetParam());
    e.Get<engine::Renderer>();  // builds each frame's draw list; painted only when looked at
    e.Get<engine::ads::SimulatedAdNetwork>().settings().fillRate = 0;  // nothing covers the menu
    AddGameScenes(e);
  }

  void Run(float seconds) { engine::HeadlessLoop(e).RunFor(seconds); }
  // Saves the screen when asked to, and checks that every caption on it reads: 4.5:1 at least
  // against what is directly behind it.
  void Shoot(const std::string& name) {
    const engine::DrawList& list = e.Get<engine::Renderer>().drawList();
    for (const engine::TextContrast& t : engine::MeasureTextContrast(*surface, list))
      EXPECT_GE(t.ratio, 4.5) << name << ": \"" << t.text << "\" at " << t.rect.x << ","
                              << t.rect.y;
    if (const char* dir = std::getenv("SCENE_SHOT_DIR"))
      surface->SavePng(std::string(dir) + "/" + name + "_" + std::to_string(GetParam()) + ".png");
  }
  engine::Button* ButtonNamed(const char* name) { return engine::FindButton(e, name); }
  void Tap(const char* name) {
    engine::Button* b = ButtonNamed(name);
    ASSERT_NE(b, nullptr) << name;
    const engine::Vec2 at = *engine::ScreenCentre(b->object());
    e.Get<engine::Input>().PointerDown(at);
    e.Step(1.0f / 60);
    e.Get<engine::Input>().PointerUp(at);
    e.Step(1.0f / 60);
  }
  // The screen's top and bottom rows are drawn, not black bars.
  void ExpectFilled() {
    surface->Draw(e.Get<engine::Renderer>().drawList());
    const float h = float(GetParam());
    for (float y : {2.0f, h - 2}) {
      const std::uint32_t pixel = surface->PixelAtScreen({540, y});
      EXPECT_NE(pixel & 0xFFFFFFu, 0u) << "row " << y << " is black";
    }
  }
};

TEST_P(MenuScreensTest, TheLaunchRoadDrawsEveryScreenEdgeToEdge) {
  e.LoadScene(std::size_t{0});
  Run(3);
  Shoot("consent");
  ExpectFilled();
  Run(5);  // the consent screen moves on at 7 s; the menu's zoom settles
  ASSERT_EQ(e.activeSceneName(), kMainMenuScene);
  MainMenu* menu = e.FindObjectOfType<MainMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->coinTxt->text, "20");
  Run(1.5f);  // the title's second line pops in
  Shoot("menu");
  ExpectFilled();
  // The counters keep to the top edge, the links to the bottom one, above the banner's band.
  const auto* hearts = e.Find("Hearts")->GetComponent<engine::RectTransform>();
  EXPECT_NEAR(hearts->ScreenRect().y + hearts->ScreenRect().h, float(GetParam()) - 42, 1);
  for (const char* link : {"RateUsButton", "MoreGamesButton", "PrivacyButton"}) {
    const float bottom = e.Find(link)->GetComponent<engine::RectTransform>()->ScreenRect().y;
    EXPECT_GE(bottom, GameplayLayout::kBannerHeight) << link;
    EXPECT_LT(bottom, GameplayLayout::kBannerHeight + 60) << link;
  }

  Tap("SettingsButton");
  Run(0.6f);
  EXPECT_TRUE(e.Find("SettingsPanel") != nullptr);
  Shoot("settings");
  Tap("CloseButton");
  Run(0.6f);

  // From the third level on, play opens the level panel; a booster with stock lights up.
  PlayerPrefController::SetLevel(2);
  Tap("PlayButton");
  Run(0.6f);
  ASSERT_TRUE(menu->lvlPanel->activeSelf());
  Tap("Star");
  EXPECT_TRUE(e.Find("Star")->GetComponent<engine::Outline>()->enabled());
  EXPECT_TRUE(PlayerPrefController::isStarBoosterLvl);
  Run(0.1f);
  Shoot("level_panel");
  Tap("LevelPlayButton");
  Run(1.5f);
  Shoot("loading");
  ExpectFilled();
  EXPECT_TRUE(e.Find("LoadingScreen") != nullptr);
}

// The Daily button under Play: the streak from yesterday shows, a tap counts today and deals the
// date's board in the gameplay scene without touching the level the player is on.
TEST_P(MenuScreensTest, TheDailyButtonShowsTheStreakAndStartsTheDaysBoard) {
  engine::Calendar::SetToday("2027-01-02");  // a Saturday: a weekend level
  std::string error;
  const daily::Date today = *daily::ParseDate("2027-01-02", error);
  PlayerPrefController::Store().SetInt(daily::kLastDayKey, int(daily::DayNumber(today) - 1));
  PlayerPrefController::Store().SetInt(daily::kStreakKey, 2);
  PlayerPrefController::CurrentLevel(4);
  e.LoadScene(kMainMenuScene);
  Run(2);
  EXPECT_EQ(e.Find("DailyStreak")->GetComponent<engine::Text>()->text, "Streak: 2 days");
  Shoot("menu_daily");
  Tap("DailyButton");
  EXPECT_EQ(e.Find("DailyStreak")->GetComponent<engine::Text>()->text, "Streak: 3 days");
  for (int i = 0; i < 20 && e.activeSceneName() != kGameplayScene; ++i) Run(0.5f);
  ASSERT_EQ(e.activeSceneName(), kGameplayScene);
  Run(1.5f);  // the deal lands
  EXPECT_TRUE(GameController::daily.on);
  EXPECT_EQ(GameController::daily.level, daily::DailyLevel(today));
  EXPECT_GE(GameController::daily.level, daily::kWeekendLevels[0]);
  EXPECT_EQ(GameController::instance->lvlTxt->text, "Daily");
  EXPECT_EQ(PlayerPrefController::CurrentLevel(), 4);
  EXPECT_EQ(PlayerPrefController::Store().GetInt(daily::kStreakKey), 3);
  GameController::daily = {};
  engine::Calendar::SetToday("");
}

TEST_P(MenuScreensTest, ALaterStartShowsTheSplash) {
  PlayerPrefController::Store().SetString("NPA", "1");
  e.LoadScene(std::size_t{0});
  Run(1.5f);
  EXPECT_NE(e.Find("Splash"), nullptr);
  EXPECT_EQ(e.Find("Consent"), nullptr);
  Shoot("splash");
  ExpectFilled();
}

// A level, the win and its payout halfway, the time-out and lose panels and the booster shop.
TEST_P(MenuScreensTest, TheGameplayScreensReadAtEveryAspect) {
  PlayerPrefController::SetLevel(9);
  PlayerPrefController::CurrentLevel(3);
  e.LoadScene(kGameplayScene);
  Run(1.5f);
  Shoot("level");
  // The one of the scene now: the next level is a new scene.
  auto game = []() -> GameController& { return *GameController::instance; };
  game().IncreaseStar();
  game().LevelComplete();
  Run(4.7f);
  Shoot("win");
  Tap("NextButton");
  Run(0.45f);
  Shoot("win_payout");
  Run(3);  // the next level loads
  game().timerPanel->SetActive(true);
  Run(0.7f);
  Shoot("timeout");
  game().timerPanel->SetActive(false);
  game().losePanel->SetActive(true);
  Run(0.7f);
  Shoot("lose");
  game().losePanel->SetActive(false);
  game().FindMatch();  // no stock: the shop opens
  Run(0.7f);
  ASSERT_TRUE(game().purchasePopup->object().activeSelf());
  Shoot("purchase");
}

// With SCENE_SHOT_DIR set, every screen saved above, at both aspects, on one sheet
// (contact_sheet.png in that folder) once the tests have run.
constexpr const char* kSheetScreens[] = {"consent", "splash", "menu",       "level_panel",
                                         "settings", "loading", "level",     "win",
                                         "win_payout", "timeout", "lose", "purchase"};

class ContactSheetEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    const char* dir = std::getenv("SCENE_SHOT_DIR");
    if (!dir) return;
    std::vector<std::vector<std::string>> rows;
    for (int height : {1920, 2340}) {
      rows.emplace_back();
      for (const char* screen : kSheetScreens)
        rows.back().push_back(std::string(dir) + "/" + screen + "_" + std::to_string(height) +
                              ".png");
    }
    EXPECT_TRUE(engine::SaveContactSheet(rows, 270, std::string(dir) + "/contact_sheet.png"));
  }
};
[[maybe_unused]] ::testing::Environment* const kSheet =
    ::testing::AddGlobalTestEnvironment(new ContactSheetEnvironment);

// 9:16 and 9:19.5.
INSTANTIATE_TEST_SUITE_P(Aspects, MenuScreensTest, ::testing::Values(1920, 2340));

}  // namespace
}  // namespace content
