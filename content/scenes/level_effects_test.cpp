// The looks that watch a level: the booster locks, the freeze frost and the countdown's warning,
// the find-match strike, a clear's pop, the win celebration and the first-start hand. Each is
// checked against the game state it shows, and for leaving the game's own timings alone.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_controller.h"
#include "board/rack_slot.h"
#include "content/scenes/booster_lock.h"
#include "content/scenes/clear_pop.h"
#include "content/scenes/comfort_settings.h"
#include "content/scenes/countdown_look.h"
#include "content/scenes/find_match_strike.h"
#include "content/scenes/first_drag_hint.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/level_library.h"
#include "content/scenes/win_celebration.h"
#include "level_flow/game_controller.h"
#include "level_flow/timer.h"
#include "platform/object.h"
#include "platform/present/button.h"
#include "platform/present/button_lookup.h"
#include "platform/present/image.h"
#include "platform/present/input.h"
#include "platform/present/rect_transform.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"
#include "platform/present/motion.h"
#include "platform/random.h"
#include "platform/testing/engine_fixture.h"
#include "progress/testing/fresh_progress.h"
#include "screens/load_scene_utility.h"

namespace content {
namespace {

using Prefs = PlayerPrefController;

class LevelEffectsTest : public engine::EngineFixture {
 protected:
  LevelEffectsTest() {
    FreshProgress();
    LoadSceneUtility::isShowAd = false;
  }

  // One rack dealt full of a single triple: a find-match or a rack check clears it and wins.
  static LevelLibrary OneTriple(int levelTime = 300) {
    return LevelLibrary(
        {{"level_01.json", R"({"totalItems": 1, "levelTime": )" + std::to_string(levelTime) +
                               R"(, "racks": [{"position": [0, 0], "slots": 3,
                              "layout": {"size": 1, "rows": [[true, true, true]]}}]})"}});
  }
  void Load(const LevelLibrary& levels = LevelLibrary::Embedded(), int level = 1) {
    Prefs::CurrentLevel(level - 1);
    AddGameScenes(engine, levels);
    engine.LoadScene(kGameplayScene);
    RunFor(1.1f);
  }
  LevelController& Board() const { return *LevelController::Instance; }
  GameController& Game() const { return *GameController::instance; }
  template <class T>
  T& Look() const {
    std::vector<T*> found;
    engine.FindObjectsOfType(found);
    EXPECT_EQ(found.size(), 1u);
    return *found.front();
  }
  // The object of that name under the canvas or the game controller, switched off or not.
  engine::Object& Named(std::string_view name) const {
    engine::Object* o = Under(*engine.Find("Canvas"), name);
    if (!o) o = Under(Game().object(), name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  static engine::Object* Under(engine::Object& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
      if (engine::Object* o = Under(root.Child(i), name)) return o;
    return nullptr;
  }
  void Press(std::string_view name) {
    const engine::Vec2 at = *engine::ScreenCentre(Named(name));
    auto& input = engine.Get<engine::Input>();
    input.PointerDown(at);
    Step();
    input.PointerUp(at);
    Step();
  }
};

TEST_F(LevelEffectsTest, LockedBoostersShowAPadlockAndTheirLevelUnlockedOnesTheirStock) {
  struct Case {
    int playerLevels;
    bool freezeLocked, shuffleLocked, matchLocked;
  };
  for (const Case c : {Case{0, true, true, true}, Case{3, false, true, true},
                       Case{6, false, false, true}, Case{9, false, false, false}}) {
    SCOPED_TRACE("playerLevels " + std::to_string(c.playerLevels));
    FreshProgress();
    Prefs::SetLevel(c.playerLevels);
    Prefs::FreezePower(4);
    Prefs::ShufflePower(0);
    Prefs::MatchPower(7);
    Load();
    Step();  // the looks catch up with the start sequence's unlocks
    struct Button {
      const char* name;
      bool locked;
      const char* level;
      const char* stock;
    };
    for (const Button b : {Button{"FreezeButton", c.freezeLocked, "Lv 3", "4"},
                           Button{"ShuffleButton", c.shuffleLocked, "Lv 6", "0"},
                           Button{"MatchButton", c.matchLocked, "Lv 9", "7"}}) {
      SCOPED_TRACE(b.name);
      engine::Object& lock = Named(std::string(b.name) + "Lock");
      engine::Object& badge = *Named(b.name).FindChild("Stock");
      EXPECT_EQ(lock.ActiveInHierarchy(), b.locked);
      EXPECT_EQ(badge.ActiveInHierarchy(), !b.locked);
      EXPECT_EQ(lock.GetComponentInChildren<engine::Text>(true)->text, b.level);
      EXPECT_EQ(badge.GetComponentInChildren<engine::Text>(true)->text, b.stock);
    }
  }
}

TEST_F(LevelEffectsTest, TheFrostShowsExactlyWhileTheFreezeRunsWithItsTimeLeft) {
  Prefs::SetLevel(3);
  Prefs::FreezePower(2);
  Load(OneTriple());
  CountdownLook& look = Look<CountdownLook>();
  engine::Object& frost = Named("Frost");
  engine::Image& left = *Named("FreezeLeft").GetComponent<engine::Image>();
  EXPECT_FALSE(frost.activeSelf());
  Press("FreezeButton");
  RunFor(5);
  EXPECT_TRUE(look.frozen());
  EXPECT_TRUE(frost.activeSelf());
  EXPECT_NEAR(left.fillAmount(), 0.75f, 0.01f);
  RunFor(14.8f);  // just short of the end
  EXPECT_TRUE(frost.activeSelf());
  EXPECT_LT(left.fillAmount(), 0.02f);
  EXPECT_FALSE(Game().freezeTimeBtn->interactable);
  RunFor(0.3f);  // the freeze ends, and the frost starts to melt
  EXPECT_TRUE(Game().freezeTimeBtn->interactable);
  EXPECT_FALSE(look.frozen());
  RunFor(CountdownLook::kFadeSeconds + 0.05f);
  EXPECT_FALSE(frost.activeSelf());
}

TEST_F(LevelEffectsTest, TheTimerPulsesRedFromTenSecondsLeftAndNotBefore) {
  Load(OneTriple(12));
  CountdownLook& look = Look<CountdownLook>();
  engine::Object& clock = Named("TimerDisplay");
  const engine::Text& text = *Game().timer->timeText;
  // Not counting yet: 12 s on the clock and no pulse.
  EXPECT_FALSE(look.warning());
  Game().timer->timerIsRunning = true;
  RunFor(1.9f);  // 10.1 s left
  EXPECT_FALSE(look.warning());
  EXPECT_FLOAT_EQ(clock.localScale().x, 1);
  EXPECT_EQ(text.color().g, 1);
  RunFor(0.2f);  // 9.9 s left
  EXPECT_TRUE(look.warning());
  RunFor(0.4f);  // near the top of a beat
  EXPECT_GT(clock.localScale().x, 1.05f);
  EXPECT_GT(text.color().r, 0.9f);
  EXPECT_LT(text.color().g, 0.5f);
  // A freeze in the last seconds shows the ice, not the alarm.
  Game().freezeTimeBtn->interactable = false;
  Game().timer->timerIsRunning = false;
  RunFor(CountdownLook::kFadeSeconds + 0.05f);
  EXPECT_FLOAT_EQ(clock.localScale().x, 1);
  EXPECT_GT(text.color().b, text.color().r);
}

TEST_F(LevelEffectsTest, AClearSquashesAndPopsItsGoodsThenBouncesTheShelfOnTheBoardsTiming) {
  Load(OneTriple());
  RackController& rack = *Board().rackControllers.front();
  engine::Object& shelf = *rack.object().FindChild("Shelf");
  GoodsItem& middle = *rack.slots[1]->item;
  rack.CheckRackFilled();  // the dealt triple starts clearing
  ASSERT_TRUE(rack.clearing());
  RunFor(0.1f);
  EXPECT_GT(middle.object().localScale().x, 1.1f);
  EXPECT_LT(middle.object().localScale().y, 0.9f);
  RunFor(0.167f);  // the last frames of the slide: swollen past full size
  ASSERT_TRUE(rack.slots[1]->item);
  EXPECT_GT(middle.object().localScale().y, 1.05f);
  RunFor(0.05f);  // the board removes them when the 0.3 s slide ends, as it always did
  EXPECT_FALSE(rack.slots[1]->item);
  RunFor(0.1f);
  EXPECT_NE(shelf.localScale().y, 1);
  RunFor(ClearPop::kBounceSeconds);
  EXPECT_FLOAT_EQ(shelf.localScale().x, 1);
  EXPECT_FLOAT_EQ(shelf.localScale().y, 1);
}

TEST_F(LevelEffectsTest, TheHammerStrikesOnlyWhenAFindMatchActs) {
  Load(OneTriple());
  FindMatchStrike& strike = Look<FindMatchStrike>();
  engine::SpriteRenderer& hammer = *strike.hammer;
  EXPECT_FALSE(hammer.enabled());
  Board().FindMatch();
  Step();
  ASSERT_TRUE(hammer.enabled());
  const float raised = hammer.object().localPosition().y;
  RunFor(0.4f);
  EXPECT_LT(hammer.object().localPosition().y, raised - 0.5f);  // swung down on the goods
  RunFor(FindMatchStrike::kAfterSeconds + 0.2f);
  EXPECT_FALSE(hammer.enabled());
  // The board is empty now: a find-match with nothing to match shows no strike.
  Board().FindMatch();
  Step();
  EXPECT_FALSE(hammer.enabled());
}

// What a win decides and when, from the frame the board starts it to the frame its panel opens.
struct WinRun {
  int panelFrame = 0;
  int reward = 0;
  int nextDraw = 0;
};

TEST_F(LevelEffectsTest, TheCelebrationFillsTheWaitAndLeavesTheWinsTimingAndDraws) {
  auto win = [&](bool celebrate) {
    engine::Random::Seed(5);
    Load(OneTriple());
    WinCelebration& look = Look<WinCelebration>();
    look.SetEnabled(celebrate);
    Board().FindMatch();
    while (!Board().winStarted()) Step();
    WinRun run;
    for (int frame = 1; frame < 600 && !run.panelFrame; ++frame) {
      Step();
      if (Game().winPanel->activeSelf()) run.panelFrame = frame;
      if (!celebrate) continue;
      const float t = look.age();
      if (frame == 30) {
        EXPECT_TRUE(look.ribbon->enabled()) << t;
      }
      if (frame == 75) {
        EXPECT_TRUE(look.bigStar->enabled()) << t;
      }
      if (frame == 150) {
        int falling = 0;
        for (const auto& piece : look.confetti) falling += piece->enabled();
        EXPECT_GT(falling, WinCelebration::kConfetti / 2) << t;
      }
    }
    run.reward = Game().rewardCoins();
    run.nextDraw = engine::Random::Range(0, 1 << 30);
    return run;
  };
  const WinRun plain = win(false);
  const WinRun party = win(true);
  EXPECT_NEAR(plain.panelFrame, 4 * 60, 1);
  EXPECT_EQ(party.panelFrame, plain.panelFrame);
  EXPECT_EQ(party.reward, plain.reward);
  EXPECT_EQ(party.nextDraw, plain.nextDraw);
  // The ribbon makes way for the panel, and the last confetti have fallen in a few seconds.
  const WinCelebration& look = Look<WinCelebration>();
  RunFor(0.5f);
  EXPECT_FALSE(look.ribbon->enabled());
  RunFor(WinCelebration::kEndsAt - 4);
  for (const auto& piece : look.confetti) EXPECT_FALSE(piece->enabled());
}

// Reduced motion keeps the win's panel on its frame and its payout, with no confetti on the way.
TEST_F(LevelEffectsTest, ReducedMotionShowsNoConfettiAndKeepsTheWinsTiming) {
  engine::Random::Seed(5);
  PlayerPrefController::Store().SetInt(ComfortSettings::kReduceMotionKey, 1);
  Load(OneTriple());
  ASSERT_TRUE(engine::Motion::Reduced()) << "the scene takes the stored switch";
  const WinCelebration& look = Look<WinCelebration>();
  Board().FindMatch();
  while (!Board().winStarted()) Step();
  int panelFrame = 0, confettiSeen = 0;
  for (int frame = 1; frame < 600 && !panelFrame; ++frame) {
    Step();
    if (Game().winPanel->activeSelf()) panelFrame = frame;
    for (const auto& piece : look.confetti) confettiSeen += piece->enabled();
  }
  EXPECT_NEAR(panelFrame, 4 * 60, 1);
  EXPECT_EQ(confettiSeen, 0);
  EXPECT_TRUE(look.bigStar) << "the rest of the celebration stays";
}

TEST_F(LevelEffectsTest, TheHandShowsTheFirstDragOnAFirstStartUntilTheFirstPress) {
  Load();
  engine::Object& hand = Named("HintHand");
  RunFor(0.5f);
  ASSERT_TRUE(hand.activeSelf());
  const engine::Vec3 start = hand.localPosition();
  RunFor(0.8f);
  EXPECT_NE(hand.localPosition().x, start.x);  // carrying the item across
  // The first press anywhere puts it away, for this level and every later load.
  auto& input = engine.Get<engine::Input>();
  input.PointerDown({20, 20});
  Step();
  input.PointerUp({20, 20});
  Step();
  EXPECT_FALSE(hand.activeSelf());
  RunFor(3);
  EXPECT_FALSE(hand.activeSelf());
  Load();
  RunFor(2);
  EXPECT_FALSE(Named("HintHand").activeSelf());
}

TEST_F(LevelEffectsTest, TheHandStaysAwayOnceALevelIsWonOrPastLevelOne) {
  struct Case {
    int playerLevels, level;
  };
  for (const Case c : {Case{1, 1}, Case{1, 2}, Case{0, 2}}) {
    SCOPED_TRACE(std::to_string(c.playerLevels) + " " + std::to_string(c.level));
    FreshProgress();
    Prefs::SetLevel(c.playerLevels);
    Load(LevelLibrary::Embedded(), c.level);
    RunFor(2);
    EXPECT_FALSE(Named("HintHand").activeSelf());
  }
}

}  // namespace
}  // namespace content
