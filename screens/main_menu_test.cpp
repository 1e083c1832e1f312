// The main menu: the first start's stock, the counters, the way into a level, the pre-level
// booster choice and the three links.
#include "screens/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/present/button.h"
#include "platform/present/outline.h"
#include "platform/present/text.h"
#include "screens/screens_fixture.h"

namespace screens_test {
namespace {

using P = PlayerPrefController;

// The constructor only fills in the fixture's `menu` hook; the objects are built each time the
// menu scene loads. mainMenu therefore points at the newest menu, and is null until OpenMenu has
// run.
class MainMenuTest : public ScreensFixture {
 protected:
  MainMenu* mainMenu = nullptr;
  std::vector<std::string> opened;

  MainMenuTest() {
    menu = [this](engine::Engine& e) {
      engine::Object& o = e.CreateObject("MainMenu");
      mainMenu = &o.AddComponent<MainMenu>();
      auto label = [&](const char* name) {
        return &e.CreateObject(name, &o).AddComponent<engine::Text>();
      };
      mainMenu->lvlTxt = label("Level");
      mainMenu->heartTxt = label("Hearts");
      mainMenu->coinTxt = label("Coins");
      mainMenu->hammerTxt = label("HammerCount");
      mainMenu->timerTxt = label("TimerCount");
      mainMenu->starTxt = label("StarCount");
      engine::Object& panel = e.CreateObject("LevelPanel", &o);
      // Hidden from the start, so a panel found active was opened by OpenLvlPanel.
      panel.SetActive(false);
      mainMenu->lvlPanel = &panel;
      // SelectLvlBooster compares these exact names to pick the flag and the stock. The outlines
      // start disabled because an enabled outline is what it takes for "already chosen".
      for (const char* name : {"Timer", "Star", "Hammer"}) {
        engine::Object& b = e.CreateObject(name, &panel);
        b.AddComponent<engine::Outline>().SetEnabled(false);
        b.AddComponent<engine::Button>().AddListener(*mainMenu, "SelectLvlBooster");
      }
    };
  }
  void OpenMenu() {
    // Addresses are recorded instead of opened, from before the first scene loads.
    engine.app().urlOpener = [this](std::string_view url) { opened.emplace_back(url); };
    // The launch scene goes first because it creates the AdsManager and SoundManager that the menu
    // reaches through their static instances.
    StartAtLaunch();
    engine.LoadScene(LoadSceneUtility::MainMenu);
    Step();
    Step();
    ASSERT_EQ(engine.activeSceneName(), LoadSceneUtility::MainMenu);
  }
  // Looked up on each call, so after a reload it finds the new menu's button.
  engine::Object& Booster(const char* name) { return *mainMenu->lvlPanel->FindChild(name); }
  bool Selected(const char* name) {
    return Booster(name).GetComponent<engine::Outline>()->enabled();
  }
  // Pressing the button goes through its listener, so the lookup by name in CallFrom is covered
  // along with the choice itself.
  void Tap(const char* name) { Booster(name).GetComponent<engine::Button>()->Press(); }
};

TEST_F(MainMenuTest, AFirstStartGrantsTheStockAndALaterOneGrantsNothing) {
  OpenMenu();
  EXPECT_EQ(mainMenu->coinTxt->text, "20");
  for (const auto& label : {mainMenu->hammerTxt, mainMenu->timerTxt, mainMenu->starTxt})
    EXPECT_EQ(label->text, "2");
  EXPECT_EQ(mainMenu->lvlTxt->text, "Level 1");
  EXPECT_EQ(mainMenu->heartTxt->text, "5");
  EXPECT_EQ(P::Store().GetInt("firstTimePlay"), 1);
  // The grant covers coins and the three pre-level boosters; this other stock stays at nothing.
  EXPECT_EQ(P::FreezePower(), 0);

  // The next start: everything as stored, even a balance of nothing.
  P::Coins(0);
  P::LvlStarBooster(1);
  // Levels are stored from 0, so a stored 6 has to show as "Level 7".
  P::CurrentLevel(6);
  engine.LoadScene(LoadSceneUtility::MainMenu);
  Step();
  Step();
  EXPECT_EQ(mainMenu->coinTxt->text, "0");
  EXPECT_EQ(mainMenu->starTxt->text, "1");
  EXPECT_EQ(mainMenu->lvlTxt->text, "Level 7");
}

TEST_F(MainMenuTest, HeartsFillToFiveOnTheFirstMenuAndAgainOnlyAtExactlyNone) {
  struct Case {
    bool firstTimePlay;
    int hearts;
    const char* shown;
  } cases[] = {{false, 0, "5"}, {false, 3, "5"}, {true, 0, "5"}, {true, 3, "3"}, {true, 1, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.firstTimePlay ? "after a menu, " : "first menu, ") +
                 std::to_string(c.hearts) + " hearts");
    // Both values are set before the load because the new menu's Start reads them.
    P::firstTimePlay = c.firstTimePlay;
    P::hearts = c.hearts;
    // No scene is active in the first case, so it opens the menu by way of the launch scene; the
    // later cases reload the menu alone.
    if (engine.activeSceneName().empty()) {
      OpenMenu();
    } else {
      engine.LoadScene(LoadSceneUtility::MainMenu);
      Step();
      Step();
    }
    EXPECT_EQ(mainMenu->heartTxt->text, c.shown);
    EXPECT_TRUE(P::firstTimePlay);
  }
}

// The fixture's fill rate of 0 means no advert is ever ready, so each request leaves one log line
// and counting lines counts requests.
TEST_F(MainMenuTest, EveryMenuStartAsksForTheAppOpenAdvert) {
  OpenMenu();
  EXPECT_EQ(log.Count("App open ad is not ready yet."), 1);
  engine.LoadScene(LoadSceneUtility::MainMenu);
  Step();
  Step();
  EXPECT_EQ(log.Count("App open ad is not ready yet."), 2);
}

TEST_F(MainMenuTest, PlayGoesStraightToTheGameOnTheFirstLevelsAndOpensThePanelLater) {
  OpenMenu();
  int clicks = 0;
  // The values sit on both sides of the limit: 0 and 1 start the game directly, 2 and 5 open the
  // panel.
  for (const int reached : {0, 1, 2, 5}) {
    SCOPED_TRACE("highest level " + std::to_string(reached));
    P::SetLevel(reached);
    engine.LoadScene(LoadSceneUtility::MainMenu);
    Step();
    Step();
    mainMenu->OpenLvlPanel();
    const bool straight = reached <= 1;
    EXPECT_EQ(mainMenu->lvlPanel->activeSelf(), !straight);
    EXPECT_EQ(LoadSceneUtility::isShowAd, straight);
    // Adding a bool adds 1 only on the direct path, so the expected total runs 1, 2, 2, 2 over the
    // four cases.
    EXPECT_EQ(Plays("Click1"), clicks += straight);
    // The two runs bracket Play's wait of one second: at 0.95 s the loading screen is still
    // hidden, at 1.05 s it is up.
    RunFor(0.95f);
    EXPECT_FALSE(LoadingScreenShown());
    RunFor(0.1f);
    EXPECT_EQ(LoadingScreenShown(), straight);
    // With the panel open no load was started, so this returns at once and the scene is still the
    // menu.
    StepUntil([&] { return !LoadingScreenShown(); });
    EXPECT_EQ(engine.activeSceneName(), straight ? "Gameplay" : "MainMenu");
  }
}

TEST_F(MainMenuTest, PlayAsksForTheBottomBannerClicksAndLoadsTheGameThroughTheLoader) {
  OpenMenu();
  const double pressed = engine.time();
  mainMenu->Play();
  EXPECT_EQ(AdsManager::instance->bannerAdPosition, engine::ads::AdPosition::Bottom);
  EXPECT_EQ(Plays("Click1"), 1);
  EXPECT_TRUE(LoadSceneUtility::isShowAd);
  const double shown = StepUntil([&] { return LoadingScreenShown(); });
  // Time moves in frames of 1/60 s, so the screen may come up slightly off the full second; one
  // and a half frames, 0.025 s, are allowed.
  EXPECT_NEAR(shown - pressed, 1, 1.5 / 60);
  EXPECT_TRUE(log.Contains("Loading scene Gameplay"));
  StepUntil([&] { return !LoadingScreenShown(); });
  EXPECT_EQ(engine.activeSceneName(), LoadSceneUtility::Gameplay);
  // The flag set by Play made the loading screen ask for the advert, which cannot fill here; the
  // flag is cleared all the same.
  EXPECT_TRUE(log.Contains("Interstitial ad is not ready yet."));
  EXPECT_FALSE(LoadSceneUtility::isShowAd);
}

TEST_F(MainMenuTest, BoosterChoicesFollowTheStockAndToggle) {
  struct Case {
    const char* name;
    bool* flag;
    // The balance functions are overloaded, and this pointer type picks the one that takes the new
    // amount.
    void (*stock)(int);
  } boosters[] = {{"Timer", &P::isTimerBoosterLvl, &P::LvlTimerBooster},
                  {"Star", &P::isStarBoosterLvl, &P::LvlStarBooster},
                  {"Hammer", &P::isHammerBoosterLvl, &P::LvlMatchBooster}};
  OpenMenu();
  for (const Case& b : boosters) {
    SCOPED_TRACE(b.name);
    b.stock(0);
    Tap(b.name);
    EXPECT_FALSE(Selected(b.name));
    EXPECT_FALSE(*b.flag);
    b.stock(1);
    Tap(b.name);
    EXPECT_TRUE(Selected(b.name));
    EXPECT_TRUE(*b.flag);
    EXPECT_EQ(mainMenu->lastSelect.get(), &Booster(b.name));
    b.stock(0);  // deselecting does not look at the stock
    Tap(b.name);
    EXPECT_FALSE(Selected(b.name));
    EXPECT_FALSE(*b.flag);
    // Leaves two of each in stock for the round below, where all three are chosen together.
    b.stock(2);
  }
  // The choices are independent: selecting one must not clear another.
  for (const Case& b : boosters) Tap(b.name);
  for (const Case& b : boosters) {
    EXPECT_TRUE(Selected(b.name)) << b.name;
    EXPECT_TRUE(*b.flag) << b.name;
  }
  EXPECT_EQ(P::LvlTimerBooster(), 2);  // choosing spends nothing
}

TEST_F(MainMenuTest, TheLinksClickThenOpenTheirAddressesAFifthOfASecondLater) {
  OpenMenu();
  // Set before the link is pressed, since the store address expected below contains it.
  engine.app().packageId = "com.example.shelves";
  mainMenu->RateUs();
  EXPECT_EQ(Plays("Click1"), 1);
  // The link waits 0.2 s: nothing has opened at 0.15 s, and the address is there by 0.25 s.
  RunFor(0.15f);
  EXPECT_TRUE(opened.empty());
  RunFor(0.1f);
  EXPECT_EQ(opened, std::vector<std::string>{
                        "https://play.google.com/store/apps/details?id=com.example.shelves"});
  mainMenu->MoreGames();
  EXPECT_EQ(Plays("Click2"), 1);
  mainMenu->PrivacyPolicy();
  EXPECT_EQ(Plays("Click1"), 2);  // the source held the other click: a new clip restarts it
  // Both routines wait side by side, so one run of 0.25 s covers the two links.
  RunFor(0.25f);
  // Neither link has an address: the platform refuses the empty one, with a line each.
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(log.Count("OpenURL: refused \"\": only http and https addresses open"), 2);
}

}  // namespace
}  // namespace screens_test
