// The economy under random input: presses on every button and board point, drags, advert
// watches and closes, and waits, over a few levels and seeds, through the real scenes. After
// every frame the driver checks that coins and stocks never go below 0 and keeps its own log of
// what the game granted and charged, each entry matched with what the player got for it: 30
// coins with a continue out of a time-out, 50 with a pack, a reward with one level up in the
// same frame. ECONOMY_STEPS sets the inputs per run (default 300); CI's long step runs more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "board/level_controller.h"
#include "board/rack_slot.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/level_library.h"
#include "level_flow/game_controller.h"
#include "level_flow/purchase_popup.h"
#include "level_flow/timer.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/object.h"
#include "platform/present/button.h"
#include "platform/present/button_lookup.h"
#include "platform/present/camera.h"
#include "platform/present/input.h"
#include "platform/present/rect_transform.h"
#include "platform/random.h"
#include "platform/testing/engine_fixture.h"
#include "progress/testing/fresh_progress.h"

namespace content {
namespace {

using Prefs = PlayerPrefController;

long Steps() {
  const char* text = std::getenv("ECONOMY_STEPS");
  const long steps = text ? std::atol(text) : 0;
  return steps > 0 ? steps : 300;
}

// The first shipped levels with a countdown short enough to run out now and then.
LevelLibrary ShortLevels() {
  std::vector<LevelLibrary::Entry> entries;
  const LevelLibrary& shipped = LevelLibrary::Embedded();
  for (int level = 1; level <= 3; ++level) {
    std::string text(shipped.Text(level));
    const std::size_t at = text.find("\"levelTime\"");
    const std::size_t end = text.find(',', at);
    text.replace(at, end - at, "\"levelTime\": 6");
    entries.push_back({std::string(shipped.Name(level)), text});
  }
  return LevelLibrary(std::move(entries));
}

struct Books {
  int coins = 0, freeze = 0, shuffle = 0, match = 0, level = 0;
  float clock = 0;  // the countdown's time left, when a gameplay scene runs
};

class EconomyDriverTest : public engine::EngineFixture {
 protected:
  long granted = 0, charged = 0;
  int start = 0;
  Books last;
  std::vector<std::string> ledger;
  int sinceAdvert_ = 1000;  // frames since a full-screen advert was last on screen

  Books Read() const {
    Books b{Prefs::Coins(), Prefs::FreezePower(), Prefs::ShufflePower(), Prefs::MatchPower(),
            Prefs::CurrentLevel()};
    if (GameController* game = GameController::instance.get(); game && game->timer)
      b.clock = game->timer->timeRemaining;
    return b;
  }

  // One frame, then the books.
  void Frame() {
    Step();
    sinceAdvert_ =
        engine.Get<engine::ads::SimulatedAdNetwork>().fullScreenShowing() ? 0 : sinceAdvert_ + 1;
    const Books now = Read();
    const int delta = now.coins - last.coins;
    ASSERT_GE(now.coins, 0);
    ASSERT_GE(now.freeze, 0);
    ASSERT_GE(now.shuffle, 0);
    ASSERT_GE(now.match, 0);
    const int packs = (now.freeze - last.freeze == 5) + (now.shuffle - last.shuffle == 3) +
                      (now.match - last.match == 4);
    if (delta == -GameController::kContinueCoins) {
      ASSERT_LE(last.clock, 0.05f) << "30 coins charged for a continue out of no time-out";
      ASSERT_GE(now.clock, GameController::kContinueSeconds - 0.1f) << "30 coins for no time";
      ledger.push_back("continue -30");
    } else if (delta == -50) {
      ASSERT_EQ(packs, 1) << "50 coins charged for no pack";
      ledger.push_back("pack -50");
    } else if (delta > 0) {
      ASSERT_EQ(now.level, last.level + 1) << delta << " coins granted without a level up";
      ASSERT_TRUE(delta >= GameController::kMinWinCoins &&
                  delta <= 2 * GameController::kMaxWinCoins)
          << delta << " coins is no win's reward";
      ledger.push_back("win +" + std::to_string(delta));
    } else {
      ASSERT_EQ(delta, 0) << "coins moved by " << delta << " for nothing the game sells";
      // A rewarded advert pays in the frame after it has been watched.
      ASSERT_TRUE(packs == 0 || sinceAdvert_ <= 2) << "a pack for no coins and no advert";
      if (packs > 0) ledger.push_back("pack for an advert");
    }
    if (delta > 0) granted += delta;
    if (delta < 0) charged -= delta;
    ASSERT_EQ(now.coins, start + granted - charged);
    last = now;
  }

  void Tap(engine::Vec2 at) {
    auto& input = engine.Get<engine::Input>();
    input.PointerDown(at);
    Frame();
    input.PointerUp(at);
    Frame();
  }
  engine::Vec2 ScreenOf(engine::Vec3 world) {
    engine::Camera* camera = engine::Camera::Main(engine);
    const engine::Vec3 at = camera ? camera->WorldToScreenPoint(world) : world;
    return {at.x, at.y};
  }

  static bool IsOpenPopup(const engine::Object* o) {
    const GameController* game = GameController::instance.get();
    if (!game || !o->ActiveInHierarchy()) return false;
    return o == game->winPanel.get() || o == game->timerPanel.get() || o == game->losePanel.get() ||
           (game->purchasePopup && o == &game->purchasePopup->object());
  }

  // The find-match booster: it clears triples on its stock and offers a pack without one.
  void PressTheHammer() {
    std::vector<engine::Button*> buttons;
    engine.FindObjectsOfType(buttons);
    for (engine::Button* b : buttons)
      if (b->object().name() == "MatchButton" && b->object().ActiveInHierarchy()) {
        return Tap(*engine::ScreenCentre(b->object()));
      }
    Frame();
  }

  void PressAButton() {
    std::vector<engine::Button*> buttons;
    engine.FindObjectsOfType(buttons);
    std::vector<engine::Button*> live;
    for (engine::Button* b : buttons)
      // Home leads to the menu, whose play needs the scene loader of the launch road; the
      // driver stays in the level flow, where the coins move.
      if (b->object().ActiveInHierarchy() && b->object().GetComponent<engine::RectTransform>() &&
          !b->object().name().ends_with("HomeButton"))
        live.push_back(b);
    if (live.empty()) return Frame();
    // A player answers the popup in front of them far more often than anything else.
    std::vector<engine::Button*> onPopup;
    for (engine::Button* b : live)
      for (const engine::Object* o = &b->object(); o; o = o->parent())
        if (IsOpenPopup(o)) {
          onPopup.push_back(b);
          break;
        }
    if (!onPopup.empty() && engine::Random::Range(0, 4) != 0) live = onPopup;
    engine::Button* b = live[engine::Random::Range(0, int(live.size()))];
    Tap(*engine::ScreenCentre(b->object()));
  }

  void TouchTheBoard() {
    LevelController* board = LevelController::Instance.get();
    if (!board || board->frontSlots.empty()) return Frame();
    RackSlot* slot =
        board->frontSlots[engine::Random::Range(0, int(board->frontSlots.size()))].get();
    if (!slot) return Frame();
    Tap(ScreenOf(slot->object().WorldPosition()));
  }

  void Advert() {
    auto& network = engine.Get<engine::ads::SimulatedAdNetwork>();
    if (!network.fullScreenShowing()) return Frame();
    if (engine::Random::Range(0, 2) == 0) {
      network.CloseFullScreen();
      Frame();
      return;
    }
    for (int i = 0; i < 2000 && network.fullScreenShowing() &&
                    !(network.showingSeconds() + 1e-5 >= network.settings().watchSeconds &&
                      network.showingPaidOrUnpaying());
         ++i)
      Frame();
    Frame();  // the reward reaches the game in the frame after
    network.CloseFullScreen();
    Frame();
  }

  void Wait() {
    const int frames = engine::Random::Range(1, 120);
    for (int i = 0; i < frames && !HasFatalFailure(); ++i) Frame();
  }

  void Drive(std::uint64_t seed, int coins) {
    FreshProgress();
    Prefs::Store().SetInt("firstTimePlay", 1);
    Prefs::Coins(coins);
    Prefs::SetLevel(9);  // every booster button unlocked
    engine::Random::Seed(seed);
    AddGameScenes(engine, ShortLevels());
    engine.LoadScene(kGameplayScene);
    start = coins;
    last = Read();
    for (long step = 0, steps = Steps(); step < steps && !HasFatalFailure(); ++step) {
      switch (engine::Random::Range(0, 10)) {
        case 0:
        case 1:
        case 2:
          PressAButton();
          break;
        case 3:
        case 4:
        case 5:
          TouchTheBoard();
          break;
        case 6:
          Advert();
          break;
        case 7:
          PressTheHammer();
          break;
        default:
          Wait();
      }
    }
  }
};

TEST_F(EconomyDriverTest, RandomInputNeverChargesForNothingOrTwice) {
  std::map<std::string, int> kinds;
  for (const auto& [seed, coins] : {std::pair{1, 3000}, {2, 400}, {3, 35}, {4, 0}}) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(coins) + " coins");
    granted = charged = 0;
    ledger.clear();
    Drive(std::uint64_t(seed), coins);
    if (HasFatalFailure()) {
      std::string books;
      for (const std::string& entry : ledger) books += entry + "; ";
      FAIL() << "the books so far: " << books;
    }
    for (const std::string& entry : ledger) ++kinds[entry.substr(0, entry.find_first_of("+-"))];
  }
  std::cout << "economy: " << Steps() << " inputs a run;";
  for (const auto& [kind, n] : kinds) std::cout << " " << kind << "x" << n;
  std::cout << "\n";
}

}  // namespace
}  // namespace content
