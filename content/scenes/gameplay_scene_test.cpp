// The gameplay scene over the authored levels and small test levels, played through its real
// buttons: every level builds with the real art, the start sequence, the win and its payout,
// the lose flow, the boosters and their shop, and the celebration.
#include "content/scenes/gameplay_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "board/goods_item.h"
#include "board/goods_kinds.h"
#include "board/level_controller.h"
#include "board/rack_controller.h"
#include "board/rack_slot.h"
#include "content/art/goods_art.h"
#include "content/scenes/counter_pulse.h"
#include "content/scenes/comfort_settings.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/held_goods_look.h"
#include "content/scenes/losing_heart.h"
#include "content/scenes/payout_counter.h"
#include "level_flow/game_controller.h"
#include "level_flow/purchase_popup.h"
#include "level_flow/star_movement.h"
#include "level_flow/timer.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/headless/surface_renderer.h"
#include "platform/present/animator.h"
#include "platform/present/button.h"
#include "platform/present/button_lookup.h"
#include "platform/present/camera.h"
#include "platform/present/canvas_group.h"
#include "platform/present/image.h"
#include "platform/present/input.h"
#include "platform/present/rect_transform.h"
#include "platform/present/renderer.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"
#include "platform/random.h"
#include "platform/testing/engine_fixture.h"
#include "progress/testing/fresh_progress.h"
#include "screens/load_scene_utility.h"
#include "ui_animation/get_item_effect.h"

namespace content {
namespace {

using Prefs = PlayerPrefController;

class GameplaySceneTest : public engine::EngineFixture {
 protected:
  GameplaySceneTest() {
    FreshProgress();
    LoadSceneUtility::isShowAd = false;
  }

  // Loads the scene on `level` (1-based, as the caption shows it) and lets the deal land and
  // the start sequence finish.
  void Load(int level, const LevelLibrary& levels = LevelLibrary::Embedded()) {
    Prefs::CurrentLevel(level - 1);
    AddGameScenes(engine, levels);
    engine.LoadScene(kGameplayScene);
    RunFor(1.1f);
  }
  LevelController& Board() const { return *LevelController::Instance; }
  GameController& Game() const { return *GameController::instance; }
  std::string Caption() const { return Game().lvlTxt->text; }
  std::string Clock() const { return Game().timer->timeText->text; }
  std::string Coins() const { return Game().totalCoins.front()->text; }

  // Levels of one rack holding a single triple: a find-match clears it and wins the board.
  static LevelLibrary OneTripleLevels(int count, int levelTime = 300) {
    std::vector<LevelLibrary::Entry> entries;
    for (int i = 1; i <= count; ++i)
      entries.push_back({"level_0" + std::to_string(i) + ".json",
                         R"({"totalItems": 1, "levelTime": )" + std::to_string(levelTime) +
                             R"(, "racks": [{"position": [0, 0], "slots": 3,
                             "layout": {"size": 1, "rows": [[true, true, true]]}}]})"});
    return LevelLibrary(std::move(entries));
  }
  // Two goods on one rack, the third alone on another, 2 s on the clock: one move wins.
  static LevelLibrary SplitLevel() {
    return LevelLibrary(std::vector<LevelLibrary::Entry>{
        {"level_01.json", R"({"totalItems": 1, "levelTime": 2, "racks": [
        {"position": [0, 1.5], "slots": 3, "layout": {"size": 1, "rows": [[true, true, false]]}},
        {"position": [0, -1.5], "slots": 3, "layout": {"size": 1, "rows": [[true, false, false]]}}]})"}});
  }
  // On the split level: the lone item, and the free slot beside the pair that it wins in.
  std::pair<GoodsItem*, RackSlot*> OneMoveWin() const {
    GoodsItem* lone = nullptr;
    RackSlot* empty = nullptr;
    for (auto& rack : Board().rackControllers) {
      int count = 0;
      for (auto& slot : rack->slots) count += slot->item != nullptr;
      for (auto& slot : rack->slots) {
        if (count == 2 && !slot->item) empty = slot.get();
        if (count == 1 && slot->item) lone = slot->item.get();
      }
    }
    return {lone, empty};
  }
  void WinBoard() {
    Board().FindMatch();
    RunFor(0.6f);
    ASSERT_TRUE(Board().winStarted());
  }
  void OpenWinPanel() {
    WinBoard();
    RunFor(4);
    ASSERT_TRUE(Game().winPanel->activeSelf());
  }

  engine::Button* FindButton(std::string_view name) const {
    return engine::FindButton(engine, name);
  }
  // A press and a release at the centre of the named button, a frame each, as a player's tap.
  void Press(std::string_view name) {
    engine::Button* button = FindButton(name);
    ASSERT_NE(button, nullptr) << name << " is not on screen";
    const engine::Vec2 at = *engine::ScreenCentre(button->object());
    auto& input = engine.Get<engine::Input>();
    input.PointerDown(at);
    Step();
    input.PointerUp(at);
    Step();
  }
  // A press and a release at a world point, a frame each.
  void TapAt(engine::Vec3 world) {
    engine::Camera* camera = engine::Camera::Main(engine);
    const engine::Vec3 at = camera->WorldToScreenPoint(world);
    auto& input = engine.Get<engine::Input>();
    input.PointerDown({at.x, at.y});
    Step();
    input.PointerUp({at.x, at.y});
    Step();
  }
  // A touch of the board: a tap on a front goods item.
  void TouchBoard() {
    for (auto& slot : Board().frontSlots)
      if (slot->item) {
        engine::Camera* camera = engine::Camera::Main(engine);
        const engine::Vec3 at = camera->WorldToScreenPoint(slot->item->object().WorldPosition());
        auto& input = engine.Get<engine::Input>();
        input.PointerDown({at.x, at.y});
        Step();
        input.PointerUp({at.x, at.y});
        Step();
        return;
      }
    FAIL() << "no goods on the front rows";
  }
  engine::ads::SimulatedAdNetwork& Network() {
    return engine.Get<engine::ads::SimulatedAdNetwork>();
  }
  // The rewarded advert a button asked for, watched until it pays; the reward reaches the game
  // in the frame after.
  void WatchAd() {
    engine::ads::SimulatedAdNetwork& n = Network();
    ASSERT_TRUE(n.fullScreenShowing()) << "no advert on screen";
    for (int i = 0; i < 2000 && !(n.showingSeconds() + 1e-5 >= n.settings().watchSeconds &&
                                  n.showingPaidOrUnpaying());
         ++i)
      Step();
    Step();
  }
  void CloseAd() {
    Network().CloseFullScreen();
    Step();
    Step();
  }
  // Coin icons flying to the counter now.
  int CoinsInFlight() const {
    int n = 0;
    for (auto& icon : GetItemEffect::mInstance->mGetItem.front().mItems) n += icon->mIsInUse;
    return n;
  }
  int UnlockedBoosters() const {
    int n = 0;
    for (auto& group : Game().boosterBtn) n += group->interactable && group->alpha == 1;
    return n;
  }
};

// Writes what the scene shows when SCENE_SHOT_DIR names a folder, for a person to look at, and
// checks that every dealt front item is drawn inside the board's band.
void ShootAndCheck(int level) {
  FreshProgress();
  Prefs::CurrentLevel(level - 1);
  engine::Engine e;
  engine::SurfaceRenderer surface(540, 960);
  ASSERT_TRUE(surface.ok());
  e.Get<engine::Renderer>().SetBackend(&surface);
  AddGameScenes(e);
  e.LoadScene(kGameplayScene);
  engine::HeadlessLoop(e).RunFor(1);
  EXPECT_EQ(GameController::instance->lvlTxt->text, "Level " + std::to_string(level));
  if (const char* dir = std::getenv("SCENE_SHOT_DIR"))
    surface.SavePng(std::string(dir) + "/level_" + std::to_string(level) + ".png");
  engine::Camera* camera = engine::Camera::Main(e);
  int drawn = 0;
  for (auto& slot : LevelController::Instance->frontSlots) {
    if (!slot->item) continue;
    ++drawn;
    const engine::Vec3 at = camera->WorldToScreenPoint(slot->item->object().WorldPosition());
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, GameplayLayout::kWidth);
    EXPECT_GT(at.y, GameplayLayout::kBoardBottom);
    EXPECT_LT(at.y, GameplayLayout::kBoardTop);
  }
  EXPECT_GT(drawn, 0);
  e.Get<engine::Renderer>().SetBackend(nullptr);
}

TEST(GameplayScreenshots, FirstAndLargestLevelsFitTheirBand) {
  engine::LogCapture log;
  ShootAndCheck(1);
  ShootAndCheck(LevelCount());
}

// The four popups over level 4, each fully open, saved for a person to look at when
// SCENE_SHOT_DIR names a folder.
TEST(GameplayScreenshots, ThePopupsOverLevel4) {
  engine::LogCapture log;
  Prefs::SetLevel(9);
  Prefs::Coins(123456);
  Prefs::CurrentLevel(3);
  engine::Engine e;
  engine::SurfaceRenderer surface(540, 960);
  e.Get<engine::Renderer>().SetBackend(&surface);
  AddGameScenes(e);
  e.LoadScene(kGameplayScene);
  engine::HeadlessLoop loop(e);
  loop.RunFor(1.5f);
  GameController& game = *GameController::instance;
  const char* dir = std::getenv("SCENE_SHOT_DIR");
  auto shoot = [&](engine::Object& panel, const std::string& name) {
    loop.RunFor(0.7f);
    EXPECT_TRUE(panel.activeSelf()) << name;
    if (dir) surface.SavePng(std::string(dir) + "/" + name + ".png");
    panel.SetActive(false);
  };
  game.IncreaseStar();
  game.IncreaseStar();
  game.LevelComplete();
  loop.RunFor(4);
  shoot(*game.winPanel, "win_panel");
  game.timerPanel->SetActive(true);
  shoot(*game.timerPanel, "timer_panel");
  game.losePanel->SetActive(true);
  shoot(*game.losePanel, "lose_panel");
  game.FindMatch();
  shoot(game.purchasePopup->object(), "purchase_popup");
  e.Get<engine::Renderer>().SetBackend(nullptr);
}

// Every authored level, chosen through the stored "currentLevel" and built with the real art:
// all its goods made from the scene's prototypes, every true cell dealt, one board active.
TEST_F(GameplaySceneTest, EveryAuthoredLevelBuildsAndDealsWithTheRealArt) {
  for (int level = 1; level <= LevelCount(); ++level) {
    SCOPED_TRACE(LevelName(level));
    Prefs::CurrentLevel(level - 1);
    engine::Engine e;
    AddGameScenes(e);
    e.LoadScene(kGameplayScene);
    engine::HeadlessLoop(e).RunFor(0.1f);
    std::vector<LevelController*> boards;
    e.FindObjectsOfType(boards);
    ASSERT_EQ(boards.size(), 1u);
    LevelController& board = *boards.front();
    EXPECT_EQ(LevelController::Instance.get(), &board);
    EXPECT_EQ(GameController::instance->lvlTxt->text, "Level " + std::to_string(level));
    EXPECT_EQ(int(GameController::instance->goodsItems.size()), kGoodsKindsOffered);
    EXPECT_EQ(int(board.goodsItems.size()), board.totalItemsCount);
    EXPECT_EQ(LevelController::num, board.totalItemsCount);
    for (auto& g : board.goodsItems) {
      ASSERT_TRUE(g);
      auto* sprite = g->object().GetComponent<engine::SpriteRenderer>();
      ASSERT_TRUE(sprite && sprite->sprite);
      // Drawn at the size it is shown: one picture pixel per screen pixel.
      const float shown = sprite->size.x * engine::Camera::Main(e)->PixelsPerUnit();
      EXPECT_NEAR(float(sprite->sprite->width), shown, 1.0f);
      // Large enough to read and to grab on a phone, also on the densest boards.
      EXPECT_GE(shown, 0.1f * GameplayLayout::kWidth);
    }
  }
}

// "Bigger goods" fills the band: on every authored level the goods grow by a tenth at least and
// stay inside the board's band; they reach 12% of the screen's width unless the board's height
// already fills the band (the densest boards at 9:16: about 11.4%).
TEST_F(GameplaySceneTest, BiggerGoodsFillTheBandOnEveryAuthoredLevel) {
  auto shownGoods = [](int level, bool bigger, int height, float& lowest, float& highest) {
    FreshProgress();
    Prefs::CurrentLevel(level - 1);
    Prefs::Store().SetInt(ComfortSettings::kBiggerGoodsKey, bigger ? 1 : 0);
    engine::Engine e;
    e.app().screenHeight = height;
    AddGameScenes(e);
    e.LoadScene(kGameplayScene);
    engine::HeadlessLoop(e).RunFor(0.1f);
    engine::Camera* camera = engine::Camera::Main(e);
    float size = 0;
    lowest = 1e9f, highest = -1e9f;
    for (auto& g : LevelController::Instance->goodsItems) {
      size = g->object().GetComponent<engine::SpriteRenderer>()->size.x * camera->PixelsPerUnit();
      const float y = camera->WorldToScreenPoint(g->object().WorldPosition()).y;
      lowest = std::min(lowest, y - size / 2);
      highest = std::max(highest, y + size / 2);
    }
    return size;
  };
  for (int height : {1920, 2340})
    for (int level = 1; level <= LevelCount(); ++level) {
      SCOPED_TRACE(std::string(LevelName(level)) + " at 1080 x " + std::to_string(height));
      float low = 0, high = 0;
      const float normal = shownGoods(level, false, height, low, high);
      const float bigger = shownGoods(level, true, height, low, high);
      const float top = float(height) - GameplayLayout::kHudHeight;
      EXPECT_GE(bigger, 1.1f * normal);
      EXPECT_TRUE(bigger >= 0.12f * GameplayLayout::kWidth ||
                  high >= top - 2 * GameplayLayout::kBoardMargin)
          << bigger << " px goods on a board reaching " << high << " of " << top;
      EXPECT_GE(low, GameplayLayout::kBoardBottom - 1);
      EXPECT_LE(high, top + 1);
    }
}

// ---------------------------------------------------------------- the start sequence

TEST_F(GameplaySceneTest, AFirstPlayShowsLevel1WithItsCountersAndNoBoosterUnlocked) {
  Prefs::Coins(20);
  Prefs::MatchPower(7);
  Load(1);
  EXPECT_EQ(Caption(), "Level 1");
  EXPECT_EQ(Coins(), "20");
  EXPECT_EQ(Game().matchPowerTxt->text, "7");
  EXPECT_EQ(Game().freezePowerTxt->text, "0");
  EXPECT_EQ(Game().totalStars->text, "0");
  EXPECT_EQ(UnlockedBoosters(), 0);
  EXPECT_FALSE(Game().boosterBtn[0]->interactable);
  EXPECT_LT(Game().boosterBtn[0]->alpha, 1);
}

TEST_F(GameplaySceneTest, TheBoosterButtonsUnlockInTheirOrderAsLevelsAreReached) {
  const std::pair<int, int> cases[] = {{2, 0}, {3, 1}, {5, 1}, {6, 2}, {8, 2}, {9, 3}, {40, 3}};
  for (const auto& [reached, unlocked] : cases) {
    SCOPED_TRACE("playerLevels " + std::to_string(reached));
    FreshProgress();
    Prefs::SetLevel(reached);
    Load(1);
    EXPECT_EQ(UnlockedBoosters(), unlocked);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Game().boosterBtn[i]->interactable, i < unlocked) << "button " << i;
  }
}

TEST_F(GameplaySceneTest, PastTheAuthoredLevelsARandomBoardShowsWithTheStoredLevelsCaption) {
  std::set<int> boards;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    engine::Random::Seed(seed);
    Load(LevelCount() + 1);
    EXPECT_EQ(Caption(), "Level " + std::to_string(LevelCount() + 1));
    ASSERT_TRUE(LevelController::Instance);
    std::vector<LevelController*> active;
    engine.FindObjectsOfType(active);
    EXPECT_EQ(active.size(), 1u);
    boards.insert(std::stoi(active.front()->object().name().substr(6)));  // "Level N"
  }
  EXPECT_GT(boards.size(), 1u) << "every load draws its board anew";
}

TEST_F(GameplaySceneTest, TheCountdownShowsTheLevelsTimeUntilTheFirstTouchThenCountsDown) {
  Load(1, OneTripleLevels(1));
  RunFor(3);
  EXPECT_EQ(Clock(), "05:00");
  EXPECT_FALSE(Game().timer->timerIsRunning);
  TouchBoard();
  RunFor(1);
  EXPECT_TRUE(Game().timer->timerIsRunning);
  EXPECT_EQ(Clock(), "04:58");
}

TEST_F(GameplaySceneTest, ThePreLevelTimerBoosterAddsFifteenSecondsOnce) {
  Prefs::isTimerBoosterLvl = true;
  Load(1, OneTripleLevels(1));
  EXPECT_EQ(Clock(), "05:15");
  EXPECT_FALSE(Prefs::isTimerBoosterLvl);
}

// ---------------------------------------------------------------- win and payout

TEST_F(GameplaySceneTest, NextLevelPaysTheRewardOnceRaisesBothCountersAndLoadsTheNextLevel) {
  Prefs::Coins(20);
  Load(1, OneTripleLevels(3));
  OpenWinPanel();
  const int reward = Game().rewardCoins();
  ASSERT_GE(reward, 20);
  ASSERT_LE(reward, 24);
  EXPECT_EQ(Game().winCoinTxt->text, "+" + std::to_string(reward));
  EXPECT_EQ(Prefs::Coins(), 20) << "nothing is paid before the player's choice";
  Press("NextButton");
  EXPECT_EQ(Prefs::Coins(), 20 + reward);
  EXPECT_EQ(Coins(), std::to_string(20 + reward));
  EXPECT_EQ(CoinsInFlight(), GameController::kCoinIcons);
  Press("NextButton");  // a second press while paying out
  Press("DoubleButton");
  Game().DoubleRewardComplete();  // an advert's late reward
  EXPECT_EQ(Prefs::Coins(), 20 + reward);
  EXPECT_EQ(CoinsInFlight(), GameController::kCoinIcons) << "one flight of coins";
  RunFor(2.5f);
  EXPECT_EQ(Prefs::CurrentLevel(), 1);
  EXPECT_EQ(Prefs::GetLevel(), 1);
  EXPECT_TRUE(LoadSceneUtility::isShowAd);
  EXPECT_EQ(Caption(), "Level 2");
  EXPECT_FALSE(Game().winPanel->activeSelf());
}

// The counter the coins fly to stands over the win panel's backdrop and climbs as they land;
// the balance and the heads-up counter's text are the new total from the first press.
TEST_F(GameplaySceneTest, ThePayoutsCounterStandsOverTheBackdropAndCountsUpAsCoinsLand) {
  Prefs::Coins(20);
  Load(1, OneTripleLevels(3));
  OpenWinPanel();
  const auto* payout = engine.FindObjectOfType<PayoutCounter>();
  ASSERT_NE(payout, nullptr);
  ASSERT_TRUE(payout->plate->activeSelf());
  EXPECT_FALSE(Game().totalCoins.front()->enabled()) << "the copy stands in its place";
  auto& renderer = engine.Get<engine::Renderer>();
  renderer.Build();
  int dimmer = -1, number = -1;
  const auto& items = renderer.drawList().items;
  for (int i = 0; i < int(items.size()); ++i) {
    if (items[i].kind == engine::DrawItem::Kind::Fill && items[i].rect.w >= 1080 &&
        items[i].tint.a > 0.3f)
      dimmer = i;
    if (items[i].text.data() == payout->shown->text.data()) number = i;
  }
  ASSERT_GE(dimmer, 0);
  EXPECT_GT(number, dimmer) << "the counter is drawn over the backdrop";
  EXPECT_EQ(payout->shown->text, "20");

  Press("NextButton");
  const int total = 20 + Game().rewardCoins();
  EXPECT_EQ(Prefs::Coins(), total);
  EXPECT_EQ(Coins(), std::to_string(total));
  std::vector<int> seen{payout->shownCoins()};
  while (CoinsInFlight() > 0 && seen.size() < 600) {
    Step();
    seen.push_back(payout->shownCoins());
  }
  Step();  // the counter reads the last landing in the frame after it
  seen.push_back(payout->shownCoins());
  EXPECT_EQ(seen.front(), 20) << "nothing has landed as the coins set off";
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](int c) { return c > 20 && c < total; }))
      << "no count between the old and the new balance";
  EXPECT_EQ(seen.back(), total);
  EXPECT_EQ(payout->shown->text, std::to_string(total));
}

TEST_F(GameplaySceneTest, AWinBelowTheHighestLevelReachedLeavesItAlone) {
  Prefs::SetLevel(7);
  Load(2, OneTripleLevels(3));
  OpenWinPanel();
  Press("NextButton");
  RunFor(2.6f);
  EXPECT_EQ(Prefs::CurrentLevel(), 2);
  EXPECT_EQ(Prefs::GetLevel(), 7);
}

// The day's puzzle plays its own level in place of the stored one, pays the win's coins as any
// win does, leaves "currentLevel" and "playerLevels" alone and goes back to the menu.
TEST_F(GameplaySceneTest, ADailyWinPaysTheCoinsKeepsTheLevelProgressAndReturnsToTheMenu) {
  Prefs::Coins(20);
  Prefs::SetLevel(5);
  GameController::daily = {true, 2, 77, 9001};
  engine::LogCapture log;
  Load(4, OneTripleLevels(4));
  EXPECT_EQ(Caption(), "Daily");
  EXPECT_TRUE(log.Contains("Daily: board level_02.json"));
  OpenWinPanel();
  const int reward = Game().rewardCoins();
  Press("NextButton");
  EXPECT_EQ(Prefs::Coins(), 20 + reward);
  EXPECT_EQ(Prefs::DailyPaidDay(), 9001) << "stored with the coins";
  RunFor(2.6f);
  EXPECT_EQ(Prefs::CurrentLevel(), 3);
  EXPECT_EQ(Prefs::GetLevel(), 5);
  EXPECT_FALSE(GameController::daily.on);
  EXPECT_EQ(engine.activeSceneName(), kMainMenuScene);
  GameController::daily = {};
}

// The day's puzzle pays once a day: won again the day it paid, it shows and pays nothing, and
// its Double offers no advert for twice nothing.
TEST_F(GameplaySceneTest, ADailyWonAgainTheDayItPaidPaysNothing) {
  Prefs::Coins(20);
  Prefs::Store().SetInt("dailyPaidDay", 9000);
  GameController::daily = {true, 2, 77, 9000};
  Load(4, OneTripleLevels(4));
  OpenWinPanel();
  EXPECT_EQ(Game().rewardCoins(), 0);
  EXPECT_EQ(Game().winCoinTxt->text, "+0");
  Press("DoubleButton");
  RunFor(1);
  EXPECT_FALSE(Game().getDoubleReward());
  EXPECT_TRUE(Game().winPanel->activeSelf());
  Press("NextButton");
  EXPECT_EQ(Prefs::Coins(), 20);
  RunFor(2.6f);
  EXPECT_EQ(engine.activeSceneName(), kMainMenuScene);
  GameController::daily = {};
}

TEST_F(GameplaySceneTest, ThePaidDoubleRewardPaysTwiceTheRewardAndMovesOnASecondLater) {
  Load(1, OneTripleLevels(3));
  OpenWinPanel();
  const int reward = Game().rewardCoins();
  Game().DoubleRewardComplete();
  EXPECT_EQ(Game().winCoinTxt->text, "+" + std::to_string(2 * reward));
  EXPECT_EQ(Prefs::Coins(), 2 * reward);
  Press("NextButton");  // ignored: the payout has begun
  EXPECT_EQ(Prefs::Coins(), 2 * reward);
  EXPECT_EQ(CoinsInFlight(), GameController::kCoinIcons) << "the coin effect plays once";
  RunFor(0.9f);
  EXPECT_EQ(Caption(), "Level 1");
  RunFor(0.2f);
  EXPECT_EQ(Caption(), "Level 2") << "no 1.5 s wait after the advert's coins";
  EXPECT_EQ(Prefs::CurrentLevel(), 1);
}

TEST_F(GameplaySceneTest, TheDoubleRewardAdvertPaysTwiceTheRewardThroughTheAdService) {
  Load(1, OneTripleLevels(3));
  RunFor(2);  // the first rewarded advert has loaded
  OpenWinPanel();
  const int reward = Game().rewardCoins();
  Press("DoubleButton");
  EXPECT_EQ(Prefs::Coins(), 0) << "nothing before the advert has paid";
  WatchAd();
  EXPECT_TRUE(Game().getDoubleReward());
  EXPECT_EQ(Prefs::Coins(), 2 * reward);
  EXPECT_EQ(Game().winCoinTxt->text, "+" + std::to_string(2 * reward));
  CloseAd();
  RunFor(1);
  EXPECT_EQ(Caption(), "Level 2");
  EXPECT_EQ(Prefs::Coins(), 2 * reward);
}

TEST_F(GameplaySceneTest, WithNoAdvertReadyTheAdvertButtonsChangeNothing) {
  Prefs::Coins(5);
  Network().settings().fillRate = 0;
  Load(1, OneTripleLevels(3, 2));
  RunFor(2);
  OpenWinPanel();
  Press("DoubleButton");
  RunFor(3);
  EXPECT_TRUE(log.Contains("Rewarded ad is not ready yet."));
  EXPECT_FALSE(Network().fullScreenShowing());
  EXPECT_TRUE(Game().winPanel->activeSelf());
  EXPECT_EQ(Prefs::Coins(), 5);
  Press("NextButton");  // the player can still move on
  EXPECT_EQ(Prefs::Coins(), 5 + Game().rewardCoins());
}

TEST_F(GameplaySceneTest, TheAdvertContinueGivesThirtyOneSecondsWithoutCoins) {
  Prefs::Coins(40);
  Load(1, OneTripleLevels(1, 3));
  RunFor(2);
  TouchBoard();
  RunFor(3.5f);
  ASSERT_TRUE(Game().timerPanel->activeSelf());
  Press("ContinueAdButton");
  WatchAd();
  EXPECT_TRUE(Game().timer->timerIsRunning);
  EXPECT_GT(Game().timer->timeRemaining, 30);
  EXPECT_EQ(Prefs::Coins(), 40);
  CloseAd();
  RunFor(0.6f);
  EXPECT_FALSE(Game().timerPanel->activeSelf());
}

TEST_F(GameplaySceneTest, APackBoughtByAdvertLeavesTheCoinsAlone) {
  Prefs::SetLevel(9);
  Prefs::Coins(12);
  Load(1);
  RunFor(2);
  Press("FreezeButton");
  RunFor(0.6f);
  Press("BuyAdButton");
  WatchAd();
  EXPECT_EQ(Prefs::FreezePower(), 5);
  EXPECT_EQ(Game().freezePowerTxt->text, "5");
  EXPECT_EQ(Prefs::Coins(), 12);
  CloseAd();
  RunFor(2.6f);
  EXPECT_FALSE(Game().purchasePopup->object().activeSelf());
}

TEST_F(GameplaySceneTest, AFreezeThatEndsAfterTheWinLeavesTheCountdownStopped) {
  Prefs::SetLevel(9);
  Prefs::FreezePower(1);
  Load(1, OneTripleLevels(1));
  TouchBoard();
  Press("FreezeButton");
  WinBoard();
  RunFor(21);
  EXPECT_FALSE(Game().timer->timerIsRunning);
}

// ---------------------------------------------------------------- lose flow

TEST_F(GameplaySceneTest, TheTimeOutOpensItsPanelOnceAndGivingUpOpensTheLosePanel) {
  Prefs::hearts = 5;
  Load(1, OneTripleLevels(1, 2));
  TouchBoard();
  RunFor(2.5f);
  EXPECT_EQ(Clock(), "00:00");
  EXPECT_FALSE(Game().timer->timerIsRunning);
  EXPECT_TRUE(Game().timerPanel->activeSelf());
  Press("GiveUpButton");
  RunFor(0.9f);
  EXPECT_FALSE(Game().losePanel->activeSelf());
  RunFor(0.2f);
  EXPECT_TRUE(Game().losePanel->activeSelf());
  EXPECT_EQ(Prefs::hearts, 4);
  EXPECT_FALSE(Game().timerPanel->activeSelf());
  // No thanks brings the time-out panel back a second later; giving up again costs a heart.
  Press("NoThanksButton");
  RunFor(1.1f);
  EXPECT_TRUE(Game().timerPanel->activeSelf());
  EXPECT_FALSE(Game().losePanel->activeSelf());
  Press("GiveUpButton");
  RunFor(1.1f);
  EXPECT_EQ(Prefs::hearts, 3);
}

// The lose panel shows the heart it costs whole as it opens, then shrinking and greying out;
// every opening shows it again.
TEST_F(GameplaySceneTest, TheLosePanelsHeartGoesAfterThePanelOpens) {
  Load(1, OneTripleLevels(3));
  for (int opening = 0; opening < 2; ++opening) {
    Game().losePanel->SetActive(true);
    Step();
    const auto* heart = engine.FindObjectOfType<LosingHeart>();
    ASSERT_NE(heart, nullptr);
    EXPECT_FLOAT_EQ(heart->heart->object().localScale().x, 1);
    EXPECT_FLOAT_EQ(heart->heart->color().r, 1);
    RunFor(LosingHeart::kWholeSeconds + LosingHeart::kFadeSeconds + 0.1f);
    EXPECT_NEAR(heart->heart->object().localScale().x, LosingHeart::kLostScale, 1e-4);
    EXPECT_LT(heart->heart->color().r, 0.6f);
    Game().losePanel->SetActive(false);
    Step();
  }
}

TEST_F(GameplaySceneTest, HeartsNeverGoBelowZero) {
  Prefs::hearts = 0;
  Load(1, OneTripleLevels(1));
  Game().OpenLosePanel();
  RunFor(1.1f);
  EXPECT_TRUE(Game().losePanel->activeSelf());
  EXPECT_EQ(Prefs::hearts, 0);
}

TEST_F(GameplaySceneTest, ContinuingForCoinsNeedsThirtyAndGivesThirtyOneSeconds) {
  Prefs::Coins(29);
  Load(1, OneTripleLevels(1, 2));
  TouchBoard();
  RunFor(2.5f);
  Press("GiveUpButton");
  RunFor(1.1f);
  Press("ContinueCoinsButton");
  EXPECT_EQ(Prefs::Coins(), 29);
  EXPECT_TRUE(Game().losePanel->activeSelf());
  EXPECT_FALSE(Game().timer->timerIsRunning);
  Prefs::Coins(30);
  Press("ContinueCoinsButton");
  EXPECT_EQ(Prefs::Coins(), 0);
  EXPECT_EQ(Coins(), "0");
  EXPECT_TRUE(Game().timer->timerIsRunning);
  EXPECT_EQ(Clock(), "00:30") << "the continue's first frame has already counted";
  RunFor(0.6f);
  EXPECT_FALSE(Game().losePanel->activeSelf());
  // And the level is still playable to its win.
  WinBoard();
}

TEST_F(GameplaySceneTest, TheAdvertContinueTakesNoCoinsAndClosesTheTimeOutPanel) {
  Prefs::Coins(40);
  Load(1, OneTripleLevels(1, 2));
  TouchBoard();
  RunFor(2.5f);
  Game().TimerReward();
  EXPECT_EQ(Game().timer->timeRemaining, 31);
  EXPECT_TRUE(Game().timer->timerIsRunning);
  EXPECT_EQ(Prefs::Coins(), 40);
  RunFor(0.6f);
  EXPECT_FALSE(Game().timerPanel->activeSelf());
}

// One choice per opening of a panel: a second tap within the closing animation, another
// button of the same panel, or an advert's reward after another choice changes nothing.
class PanelChoiceTest : public GameplaySceneTest {
 protected:
  void TimeOut() {
    Load(1, OneTripleLevels(1, 2));
    TouchBoard();
    RunFor(2.5f);
    ASSERT_TRUE(Game().timerPanel->activeSelf());
  }
  void OpenLose() {
    TimeOut();
    Press("GiveUpButton");
    RunFor(1.1f);
    ASSERT_TRUE(Game().losePanel->activeSelf());
  }
};

TEST_F(PanelChoiceTest, ASecondCoinContinueWithinTheClosingChargesNothing) {
  Prefs::Coins(100);
  OpenLose();
  Press("ContinueCoinsButton");
  Press("ContinueCoinsButton");
  RunFor(0.6f);
  EXPECT_EQ(Prefs::Coins(), 70);
  EXPECT_EQ(Coins(), "70");
  EXPECT_FALSE(Game().losePanel->activeSelf());
}

TEST_F(PanelChoiceTest, NoThanksThenTheCoinContinueKeepsTheCoinsAndReopensTheTimeOutOnce) {
  Prefs::Coins(100);
  OpenLose();
  Press("NoThanksButton");
  Press("ContinueCoinsButton");
  EXPECT_EQ(Prefs::Coins(), 100);
  EXPECT_FALSE(Game().timer->timerIsRunning);
  RunFor(1.1f);
  EXPECT_TRUE(Game().timerPanel->activeSelf());
  // The reopened panel offers its choices again.
  Press("GiveUpButton");
  RunFor(1.1f);
  Press("ContinueCoinsButton");
  EXPECT_EQ(Prefs::Coins(), 70);
  EXPECT_TRUE(Game().timer->timerIsRunning);
}

TEST_F(PanelChoiceTest, GivingUpThenTheAdvertContinueShowsNoAdvertAndOpensTheLosePanel) {
  Prefs::Coins(100);
  Prefs::hearts = 5;
  TimeOut();
  Press("GiveUpButton");
  Press("ContinueAdButton");
  EXPECT_FALSE(Network().fullScreenShowing());
  RunFor(1.1f);
  EXPECT_TRUE(Game().losePanel->activeSelf());
  EXPECT_FALSE(Game().timer->timerIsRunning);
  EXPECT_EQ(Prefs::hearts, 4);
  EXPECT_EQ(Prefs::Coins(), 100);
}

TEST_F(PanelChoiceTest, AnAdvertRewardAfterGivingUpContinuesNothing) {
  TimeOut();
  Press("ContinueAdButton");
  ASSERT_TRUE(Network().fullScreenShowing());
  Game().OpenLosePanel();  // the give-up reached the game while the advert played
  WatchAd();
  EXPECT_FALSE(Game().timer->timerIsRunning);
  CloseAd();
  RunFor(1.1f);
  EXPECT_TRUE(Game().losePanel->activeSelf());
}

TEST_F(PanelChoiceTest, ASecondBuyWithinThePurchaseBuysNothing) {
  Prefs::SetLevel(9);
  Prefs::Coins(120);
  Load(1, OneTripleLevels(1));
  Press("MatchButton");
  RunFor(0.6f);
  Press("BuyButton");
  Press("BuyButton");
  Press("BuyAdButton");
  EXPECT_FALSE(Network().fullScreenShowing());
  EXPECT_EQ(Prefs::Coins(), 70);
  EXPECT_EQ(Prefs::MatchPower(), 4);
  RunFor(2.6f);
  // Opened again, it sells again.
  Game().purchasePopup->OpenPopup(PowerupsType::Match, 4, 50);
  RunFor(0.6f);
  Press("BuyButton");
  EXPECT_EQ(Prefs::Coins(), 20);
  EXPECT_EQ(Prefs::MatchPower(), 8);
}

// The shop opened again before the last purchase's close has run, or while its closing
// animation plays: that is a new opening, which sells at once and stays open; the old close
// does not shut the new offer.
TEST_F(PanelChoiceTest, TheShopOpenedAgainWithinTheCloseAfterAPurchaseSellsAgain) {
  Prefs::SetLevel(9);
  Prefs::Coins(170);
  Load(1, OneTripleLevels(1));
  PurchasePopup& shop = *Game().purchasePopup;
  Press("MatchButton");
  RunFor(0.6f);
  Press("BuyButton");
  ASSERT_EQ(Prefs::Coins(), 120);
  RunFor(1);
  // No freeze in stock: the freeze offer, then past the first purchase's close and its closing
  // animation.
  Game().FreezeTime();
  RunFor(1.7f);
  ASSERT_TRUE(shop.object().activeSelf());
  EXPECT_EQ(shop.quantityTxt->text, "+5");
  Press("BuyButton");
  Press("BuyButton");
  EXPECT_EQ(Prefs::Coins(), 70);
  EXPECT_EQ(Prefs::FreezePower(), 5);
  RunFor(2.1f);  // this purchase's close has begun
  Game().ShuffleGoods();
  RunFor(0.6f);
  ASSERT_TRUE(shop.object().activeSelf()) << "the closing animation shut the new offer";
  Press("BuyButton");
  EXPECT_EQ(Prefs::Coins(), 20);
  EXPECT_EQ(Prefs::ShufflePower(), 3);
  EXPECT_EQ(Prefs::MatchPower(), 4);
}

// The last triple goes in just before the countdown ends, or in the frame that shows 00:00:
// its landing and clear outlast the clock, and it is a win with no time-out at all.
TEST_F(GameplaySceneTest, ALastTripleDroppedAsTheClockEndsWinsWithoutATimeOut) {
  for (const float left : {0.3f, 0.0f}) {
    SCOPED_TRACE("released with " + std::to_string(left) + " s left");
    FreshProgress();
    Prefs::Coins(100);
    Load(1, SplitLevel());
    auto [lone, empty] = OneMoveWin();
    ASSERT_TRUE(empty && lone);
    TapAt(lone->object().WorldPosition());  // selects it and starts the clock
    while (Game().timer->timeRemaining > left) Step();
    TapAt(empty->object().WorldPosition());
    RunFor(5);
    EXPECT_TRUE(Game().winPanel->activeSelf());
    EXPECT_FALSE(Game().timerPanel->activeSelf());
    EXPECT_FALSE(Game().losePanel->activeSelf());
    // Nothing charges for a continue that cannot happen.
    Game().RetryWithCoins();
    EXPECT_EQ(Prefs::Coins(), 100);
  }
}

// Out of time, the board waits for a continue: neither a drag held as the countdown ran out,
// nor, in the second between giving up and the lose panel (or between No thanks and the
// time-out panel), a move or a booster plays it,
// so no board is won without paying for the time, and no lose panel opens over a won board
// (whose Retry would throw the payout away). Bought time opens it again.
TEST_F(PanelChoiceTest, OutOfTimeTheBoardTakesNoMoveAndNoBoosterUntilAContinue) {
  Prefs::SetLevel(9);
  Prefs::MatchPower(1);
  Prefs::Coins(100);
  Load(1, SplitLevel());
  // Named variables, not a structured binding: the web build's compiler cannot capture one.
  const auto [loneItem, emptySlot] = OneMoveWin();
  GoodsItem* lone = loneItem;
  RackSlot* empty = emptySlot;
  ASSERT_TRUE(empty && lone);
  // Picked up, which sets the clock running, and held as it runs out: dragged onto the empty
  // slot then, it goes back to its own.
  engine::Camera* camera = engine::Camera::Main(engine);
  const engine::Vec3 from = camera->WorldToScreenPoint(lone->object().WorldPosition());
  const engine::Vec3 to = camera->WorldToScreenPoint(empty->object().WorldPosition());
  RackSlot* home = lone->slot.get();
  auto& input = engine.Get<engine::Input>();
  input.PointerDown({from.x, from.y});
  RunFor(2.5f);
  ASSERT_TRUE(Game().timerPanel->activeSelf());
  input.PointerMove({to.x, to.y});
  Step();
  input.PointerUp({to.x, to.y});
  RunFor(1);
  EXPECT_EQ(lone->slot.get(), home) << "a drop out of time";
  EXPECT_FALSE(Board().winStarted());
  auto winningMove = [&] {
    TapAt(lone->object().WorldPosition());
    TapAt(empty->object().WorldPosition());
  };
  Press("GiveUpButton");
  RunFor(0.6f);  // the panel has closed; the lose panel comes in a moment
  winningMove();
  RunFor(1);
  EXPECT_FALSE(Board().winStarted()) << "a move played out of time";
  ASSERT_TRUE(Game().losePanel->activeSelf());
  Press("NoThanksButton");
  RunFor(0.6f);
  Press("MatchButton");
  RunFor(1);
  EXPECT_FALSE(Board().winStarted()) << "a booster played out of time";
  EXPECT_EQ(Prefs::MatchPower(), 1);
  ASSERT_TRUE(Game().timerPanel->activeSelf());

  Press("GiveUpButton");
  RunFor(1.1f);
  Press("ContinueCoinsButton");
  EXPECT_EQ(Prefs::Coins(), 70);
  RunFor(0.6f);
  winningMove();
  RunFor(5);
  EXPECT_TRUE(Game().winPanel->activeSelf());
  EXPECT_FALSE(Game().losePanel->activeSelf());
}

// An undone move puts the item back as it stood, with no landing to come: the board settles,
// and a row of one kind it completes again waits for a move as it did before, so the countdown
// still runs out (it once waited for that landing's clear for ever).
TEST_F(GameplaySceneTest, AnUndoneMoveLeavesNoLandingAndTheCountdownStillRunsOut) {
  const LevelLibrary dealtWhole(std::vector<LevelLibrary::Entry>{
      {"level_01.json", R"({"totalItems": 1, "levelTime": 3, "racks": [
      {"position": [0, 1.5], "slots": 3, "layout": {"size": 1, "rows": [[true, true, true]]}},
      {"position": [0, -1.5], "slots": 3, "layout": {"size": 1, "rows": [[false, false, false]]}}]})"}});
  Load(1, dealtWhole);
  RackController* full = nullptr;
  RackController* bare = nullptr;
  for (auto& rack : Board().rackControllers) (rack->slots[0]->item ? full : bare) = rack.get();
  ASSERT_TRUE(full && bare);
  GoodsItem* item = full->slots[0]->item.get();
  TapAt(item->object().WorldPosition());
  TapAt(bare->slots[0]->object().WorldPosition());
  RunFor(1);
  ASSERT_EQ(item->slot.get(), bare->slots[0].get());
  Press("UndoButton");
  RunFor(1);
  ASSERT_EQ(item->slot.get(), full->slots[0].get());
  EXPECT_FALSE(item->landing());
  RunFor(2);
  EXPECT_TRUE(Game().timerPanel->activeSelf());
}

TEST_F(GameplaySceneTest, RetryStartsTheSameLevelAgainWithoutItsStars) {
  Load(2, OneTripleLevels(3, 2));
  Game().IncreaseStar();
  TouchBoard();
  RunFor(2.5f);
  Press("GiveUpButton");
  RunFor(1.1f);
  Press("RetryButton");
  RunFor(0.1f);
  EXPECT_EQ(Prefs::CurrentLevel(), 1);
  EXPECT_EQ(Caption(), "Level 2");
  EXPECT_EQ(Game().stars(), 0);
  EXPECT_FALSE(Game().losePanel->activeSelf());
}

// ---------------------------------------------------------------- boosters and their shop

TEST_F(GameplaySceneTest, ABoosterWithoutStockOffersItsPack) {
  const std::pair<const char*, const char*> cases[] = {
      {"FreezeButton", "+5"}, {"ShuffleButton", "+3"}, {"MatchButton", "+4"}};
  Prefs::SetLevel(9);
  Load(1);
  PurchasePopup& popup = *Game().purchasePopup;
  for (const auto& [button, quantity] : cases) {
    SCOPED_TRACE(button);
    Press(button);
    RunFor(0.6f);  // the popup pops open
    EXPECT_TRUE(popup.object().activeSelf());
    EXPECT_EQ(popup.quantityTxt->text, quantity);
    EXPECT_EQ(popup.coinTxt->text, "50");
    Press("CloseButton");
    RunFor(0.6f);
    EXPECT_FALSE(popup.object().activeSelf());
  }
}

TEST_F(GameplaySceneTest, BuyingAPackForCoinsStocksItAndTheNextPressUsesOne) {
  Prefs::SetLevel(9);
  Prefs::Coins(60);
  Load(1, OneTripleLevels(1));
  Press("MatchButton");
  RunFor(0.6f);
  PurchasePopup& popup = *Game().purchasePopup;
  EXPECT_EQ(popup.powerupImg->sprite, popup.matchImg);
  Press("BuyButton");
  EXPECT_EQ(Prefs::Coins(), 10);
  EXPECT_EQ(Coins(), "10");
  EXPECT_EQ(Prefs::MatchPower(), 4);
  EXPECT_EQ(Game().matchPowerTxt->text, "4");
  RunFor(2.6f);
  EXPECT_FALSE(popup.object().activeSelf()) << "a purchase closes the popup 2 s later";
  const int goods = int(Board().goodsItems.size());
  Press("MatchButton");
  EXPECT_EQ(Prefs::MatchPower(), 3);
  EXPECT_EQ(Game().matchPowerTxt->text, "3");
  EXPECT_FALSE(popup.object().activeSelf());
  RunFor(0.6f);
  EXPECT_EQ(int(Board().goodsItems.size()), goods - 3);
}

TEST_F(GameplaySceneTest, TooFewCoinsLeaveThePopupOpenAndNothingChanged) {
  Prefs::SetLevel(9);
  Prefs::Coins(49);
  Load(1);
  Press("ShuffleButton");
  RunFor(0.6f);
  Press("BuyButton");
  RunFor(3);
  EXPECT_EQ(Prefs::Coins(), 49);
  EXPECT_EQ(Prefs::ShufflePower(), 0);
  EXPECT_TRUE(Game().purchasePopup->object().activeSelf());
  EXPECT_TRUE(log.Contains("50"));
}

TEST_F(GameplaySceneTest, AFreezeHoldsTheCountdownForTwentySecondsAndLocksItsButton) {
  Prefs::SetLevel(3);
  Prefs::FreezePower(2);
  Load(1, OneTripleLevels(1));
  TouchBoard();
  RunFor(1);
  Press("FreezeButton");
  const std::string held = Clock();
  EXPECT_EQ(Game().freezePowerTxt->text, "1");
  EXPECT_FALSE(Game().freezeTimeBtn->IsInteractable());
  Press("FreezeButton");  // no second freeze while one runs
  EXPECT_EQ(Prefs::FreezePower(), 1);
  RunFor(19.8f);
  EXPECT_EQ(Clock(), held);
  RunFor(1.5f);
  EXPECT_TRUE(Game().freezeTimeBtn->IsInteractable());
  EXPECT_NE(Clock(), held);
}

TEST_F(GameplaySceneTest, ThePreLevelHammerClearsATripleOneSecondInWithoutStockOrStar) {
  Prefs::isHammerBoosterLvl = true;
  Prefs::MatchPower(2);
  Prefs::CurrentLevel(0);
  AddGameScenes(engine, OneTripleLevels(1));
  engine.LoadScene(kGameplayScene);
  Step();
  const int goods = int(Board().goodsItems.size());
  RunFor(0.9f);
  EXPECT_TRUE(Prefs::isHammerBoosterLvl);
  EXPECT_FALSE(Board().findingMatch);
  RunFor(0.2f);
  EXPECT_FALSE(Prefs::isHammerBoosterLvl);
  RunFor(3);
  EXPECT_EQ(int(Board().goodsItems.size()), goods - 3);
  EXPECT_TRUE(Board().winStarted());
  EXPECT_EQ(Prefs::MatchPower(), 2);
  EXPECT_EQ(Game().stars(), 0) << "a find-match triple earns no star";
  std::vector<StarMovement*> flying;
  engine.FindObjectsOfType(flying);
  EXPECT_TRUE(flying.empty());
}

TEST_F(GameplaySceneTest, TheStarBoosterDoublesTheStarsOfThisAttemptOnly) {
  Prefs::isStarBoosterLvl = true;
  Load(1, OneTripleLevels(1));
  EXPECT_FALSE(Prefs::isStarBoosterLvl);
  Game().IncreaseStar();
  EXPECT_EQ(Game().totalStars->text, "2");
  EXPECT_EQ(Game().winStarsTxt->text, "2");
  Game().Retry();
  RunFor(1.2f);
  Game().IncreaseStar();
  EXPECT_EQ(Game().totalStars->text, "1");
}

TEST_F(GameplaySceneTest, ABrokenLevelIsLoggedWithItsErrorsAndTheNextOneShows) {
  const LevelLibrary& real = LevelLibrary::Embedded();
  LevelLibrary levels({{"level_01.json", std::string(real.Text(1))},
                       {"level_02.json", R"({"totalItems": 3, "racks": [{"slots": 3}]})"},
                       {"level_03.json", "{ not json"},
                       {"level_04.json", R"({"totalItems": 1e400, "racks": []})"},
                       {"level_05.json", std::string(real.Text(5))}});
  Load(2, levels);
  EXPECT_EQ(Caption(), "Level 2")
      << "the caption shows the player's level, whatever board stands in";
  EXPECT_TRUE(log.Contains("level_02.json: rack 0: /racks/0: missing \"position\""));
  EXPECT_TRUE(log.Contains("Level 2 (level_02.json) does not load; trying the next level"));
  EXPECT_TRUE(log.Contains("Level 3 (level_03.json) does not load; trying the next level"));
  EXPECT_TRUE(log.Contains("level_04.json: /totalItems: number overflow parsing '1e400'"));
  EXPECT_TRUE(log.Contains("Level 4 (level_04.json) does not load; trying the next level"));
  ASSERT_TRUE(LevelController::Instance);
  EXPECT_GT(LevelController::Instance->totalItemsCount, 0);
}

TEST_F(GameplaySceneTest, NoLoadableLevelLeavesAnEmptySceneWithAClearError) {
  LevelLibrary levels(std::vector<LevelLibrary::Entry>{{"level_01.json", "[]"}});
  Load(1, levels);
  EXPECT_TRUE(log.Contains("No authored level loads: the gameplay scene has no board"));
  std::vector<LevelController*> boards;
  engine.FindObjectsOfType(boards);
  EXPECT_TRUE(boards.empty());
}

// A tap selects an item: the glow appears behind it and follows it; a second tap hides it.
TEST_F(GameplaySceneTest, TheSelectionGlowFollowsTheSelectedItem) {
  Load(1);
  auto* glow = engine.Find("SelectionGlow")->GetComponent<engine::SpriteRenderer>();
  EXPECT_FALSE(glow->enabled());
  GoodsItem* item = nullptr;
  for (auto& slot : Board().frontSlots)
    if (slot->item) item = slot->item.get();
  ASSERT_NE(item, nullptr);
  engine::Camera* camera = engine::Camera::Main(engine);
  const engine::Vec3 at = camera->WorldToScreenPoint(item->object().WorldPosition());
  auto& input = engine.Get<engine::Input>();
  input.PointerDown({at.x, at.y});
  input.PointerUp({at.x, at.y});
  RunFor(0.5f);
  ASSERT_EQ(LevelController::Selection(), item);
  EXPECT_TRUE(glow->enabled());
  EXPECT_EQ(glow->object().WorldPosition(), item->object().WorldPosition());
  const engine::Vec3 now = camera->WorldToScreenPoint(item->object().WorldPosition());
  input.PointerDown({now.x, now.y});
  input.PointerUp({now.x, now.y});
  RunFor(0.5f);
  EXPECT_FALSE(glow->enabled());
}

// A clear's celebration at the left-most rack: the word pops inside the screen, and the star
// flies to the heads-up counter, which counts it.
TEST_F(GameplaySceneTest, ACelebratedClearShowsTheWordOnScreenAndCountsItsStar) {
  engine::SurfaceRenderer surface(540, 960);
  engine.Get<engine::Renderer>().SetBackend(&surface);
  Load(LevelCount());
  GameController& game = *GameController::instance;
  engine::Object& word = game.animator->object();
  engine::Vec3 left = Board().rackControllers.front()->object().WorldPosition();
  for (auto& rack : Board().rackControllers)
    if (rack->object().WorldPosition().x < left.x) left = rack->object().WorldPosition();
  word.SetWorldPosition(left);
  game.RandomizeWordAndAnimation();
  RunFor(0.3f);
  if (const char* dir = std::getenv("SCENE_SHOT_DIR"))
    surface.SavePng(std::string(dir) + "/praise.png");
  auto* sprite = word.Child(1).GetComponent<engine::SpriteRenderer>();
  engine::Camera* camera = engine::Camera::Main(engine);
  const float ppu = camera->PixelsPerUnit();
  const float half = sprite->size.x * word.localScale().x / 2;
  const engine::Vec3 at = camera->WorldToScreenPoint(sprite->object().WorldPosition());
  EXPECT_GE(at.x - half * ppu, 0);
  EXPECT_LE(at.x + half * ppu, GameplayLayout::kWidth);
  std::vector<StarMovement*> flying;
  engine.FindObjectsOfType(flying);
  ASSERT_EQ(flying.size(), 1u);
  // The star flies over everything, the heads-up strip it flies to included.
  const engine::Picture* star =
      flying.front()->object().GetComponent<engine::SpriteRenderer>()->sprite.get();
  const auto& items = engine.Get<engine::Renderer>().drawList().items;
  int starAt = -1, lastInterface = -1;
  for (int i = 0; i < int(items.size()); ++i) {
    if (items[i].picture == star) starAt = i;
    if (items[i].kind == engine::DrawItem::Kind::Text) lastInterface = i;  // texts: interface
  }
  ASSERT_GE(lastInterface, 0);
  EXPECT_GT(starAt, lastInterface);
  EXPECT_EQ(game.totalStars->text, "0");
  RunFor(3);
  EXPECT_EQ(game.totalStars->text, "1");
  flying.clear();
  engine.FindObjectsOfType(flying);
  EXPECT_TRUE(flying.empty());
  engine.Get<engine::Renderer>().SetBackend(nullptr);
}

// Held, an item is drawn lifted over its shadow, and the free slot it would drop into is lit
// only while the drop would land there; all of it ends with the release.
TEST_F(GameplaySceneTest, AHeldItemLiftsAndLightsTheSlotItWouldDropInto) {
  Load(1);
  engine::Camera& camera = *engine::Camera::Main(engine);
  auto screen = [&](engine::Vec3 world) {
    const engine::Vec3 s = camera.WorldToScreenPoint(world);
    return engine::Vec2{s.x, s.y};
  };
  RackSlot* freeSlot = nullptr;
  GoodsItem* goods = nullptr;
  for (auto& slot : Board().frontSlots) {
    if (!slot->isFilled && !freeSlot) freeSlot = slot.get();
    if (slot->item && !goods) goods = slot->item.get();
  }
  ASSERT_TRUE(freeSlot && goods);
  engine::Object* lookObject = engine.Find("HeldGoodsLook");
  ASSERT_NE(lookObject, nullptr);
  const HeldGoodsLook& look = *lookObject->GetComponent<HeldGoodsLook>();
  ASSERT_TRUE(look.light && look.shadow);
  engine::Object& light = *look.light;
  engine::Object& shadow = *look.shadow;
  auto& input = engine.Get<engine::Input>();
  input.PointerDown(screen(goods->object().WorldPosition()));
  Step();
  Step();
  EXPECT_FLOAT_EQ(goods->object().localScale().x, HeldGoodsLook::kLiftScale);
  EXPECT_TRUE(shadow.activeSelf());
  // Far from every slot: nothing lit.
  input.PointerMove(screen({0, 40, 0}));
  Step();
  Step();
  EXPECT_FALSE(light.activeSelf());
  // Over the free slot: lit there.
  input.PointerMove(screen(freeSlot->object().WorldPosition()));
  Step();
  Step();
  ASSERT_TRUE(light.activeSelf());
  EXPECT_EQ(light.WorldPosition(), freeSlot->object().WorldPosition());
  input.PointerUp(screen(freeSlot->object().WorldPosition()));
  Step();
  Step();
  EXPECT_FALSE(light.activeSelf());
  EXPECT_FALSE(shadow.activeSelf());
  EXPECT_FLOAT_EQ(goods->object().localScale().x, 1);
}

TEST_F(GameplaySceneTest, TheStarCounterPulsesWhenItsNumberChanges) {
  Load(1);
  const engine::Text* stars = GameController::instance->totalStars.get();
  ASSERT_NE(stars, nullptr);
  engine::Object* iconObject = stars->object().parent()->FindChild("StarsIcon");
  ASSERT_NE(iconObject, nullptr);
  engine::Object& icon = *iconObject;
  GameController::instance->totalStars->text = "1";
  RunFor(CounterPulse::kPulseSeconds / 2);
  EXPECT_GT(icon.localScale().x, 1.2f);
  RunFor(CounterPulse::kPulseSeconds);
  EXPECT_FLOAT_EQ(icon.localScale().x, 1);
}

}  // namespace
}  // namespace content
