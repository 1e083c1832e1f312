// The economy under random input: presses on every button and board point, drags, advert
// watches and closes, and waits, over a few levels and seeds, through the real scenes. After
// every frame the driver checks that coins and stocks never go below 0 and keeps its own log of
// what the game granted and charged, each entry matched with what the player got for it: 30
// coins with a continue out of a time-out, 50 with a pack, a reward with one level up in the
// same frame; coins always equal the start plus what was granted minus what was charged.
//
// Every load of the level is an attempt. Half the attempts, and every attempt once it has
// bought more time, are steered: they play the solver's moves (as drags, once the board has
// settled) and answer each popup mostly by playing on (a continue, Double or Next, a purchase),
// so boards are won and their payouts chosen. The others press random buttons and board points
// on a countdown cut to 6 s, so it runs out and the continues are offered, and a booster
// without stock opens the shop. Over its seeds a run of the default length or longer must have
// reached every kind of coin move the game offers (a check that fails when the game stops
// offering one). ECONOMY_STEPS sets the inputs per run (default 300); CI's long step runs more.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_snapshot.h"
#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_controller.h"
#include "board/rack_slot.h"
#include "content/assist/board_watch.h"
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
#include "platform/ref.h"
#include "platform/testing/engine_fixture.h"
#include "progress/testing/fresh_progress.h"
#include "solver/solver.h"
#include "ui_animation/popup_animation.h"

namespace content {
namespace {

using Prefs = PlayerPrefController;

constexpr long kDefaultSteps = 300;

long Steps() {
  const char* text = std::getenv("ECONOMY_STEPS");
  const long steps = text ? std::atol(text) : 0;
  return steps > 0 ? steps : kDefaultSteps;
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

// The popups' buttons that go on playing rather than give up (giving up on the time-out panel
// leads to the coin continue).
constexpr std::string_view kPlayOn[] = {"ContinueAdButton", "GiveUpButton", "ContinueCoinsButton",
                                        "DoubleButton",     "NextButton",   "BuyButton",
                                        "BuyAdButton"};

// Every way coins or packs move, as the books tell them apart.
enum Kind { kCoinContinue, kAdvertContinue, kPayout, kDoublePayout, kCoinPack, kAdvertPack };
constexpr const char* kKindNames[] = {"coin continue", "advert continue", "payout",
                                      "double payout", "pack for coins",  "pack for an advert"};
constexpr int kKinds = std::size(kKindNames);
using Tally = std::array<int, kKinds>;

struct Books {
  int coins = 0, freeze = 0, shuffle = 0, match = 0, level = 0;
  float clock = 0;  // the countdown's time left, when a gameplay scene runs
  const GameController* attempt = nullptr;
};

class EconomyDriverTest : public engine::EngineFixture {
 protected:
  long granted = 0, charged = 0;
  int start = 0;
  Books last;
  std::vector<std::string> ledger;
  Tally reached{};
  int sinceAdvert_ = 1000;  // frames since a full-screen advert was last on screen
  engine::Ref<GameController> attempt_;
  bool steered_ = false;             // this attempt plays the solver's moves
  bool won_ = false, paid_ = false;  // this attempt's board is won, its reward paid
  KindMap kinds_;                    // the goods kinds of this attempt's board, as the solver's
  std::vector<solver::Move> plan_;   // the moves still to play, the next one last
  solver::BoardState predicted_;     // the board the last move played should lead to
  std::vector<engine::Vec3> lastPositions_;  // of the goods, at the last look

  engine::ads::SimulatedAdNetwork& Network() {
    return engine.Get<engine::ads::SimulatedAdNetwork>();
  }

  Books Read() const {
    Books b{Prefs::Coins(), Prefs::FreezePower(), Prefs::ShufflePower(), Prefs::MatchPower(),
            Prefs::CurrentLevel()};
    if (GameController* game = GameController::instance.get(); game && game->timer) {
      b.clock = game->timer->timeRemaining;
      b.attempt = game;
    }
    return b;
  }

  void Book(Kind kind, std::string entry) {
    if (kind == kPayout || kind == kDoublePayout) paid_ = true;
    // A player who paid for more time plays on to the win.
    if (kind == kCoinContinue || kind == kAdvertContinue) steered_ = true;
    ++reached[kind];
    ledger.push_back(std::move(entry));
  }

  // One frame, then the books.
  void Frame() {
    Step();
    sinceAdvert_ = Network().fullScreenShowing() ? 0 : sinceAdvert_ + 1;
    const Books now = Read();
    const int delta = now.coins - last.coins;
    ASSERT_GE(now.coins, 0);
    ASSERT_GE(now.freeze, 0);
    ASSERT_GE(now.shuffle, 0);
    ASSERT_GE(now.match, 0);
    const int packs = (now.freeze - last.freeze == 5) + (now.shuffle - last.shuffle == 3) +
                      (now.match - last.match == 4);
    const bool outOfTime = last.clock <= 0.05f;
    const bool timeBought = now.clock >= GameController::kContinueSeconds - 0.1f;
    if (delta == -GameController::kContinueCoins) {
      ASSERT_TRUE(outOfTime) << "30 coins charged for a continue out of no time-out";
      ASSERT_TRUE(timeBought) << "30 coins for no time";
      Book(kCoinContinue, "continue -30");
    } else if (delta == -50) {
      ASSERT_EQ(packs, 1) << "50 coins charged for no pack";
      Book(kCoinPack, "pack -50");
    } else if (delta > 0) {
      ASSERT_EQ(now.level, last.level + 1) << delta << " coins granted without a level up";
      const bool doubled = delta > GameController::kMaxWinCoins;
      const int reward = doubled ? delta / 2 : delta;
      ASSERT_TRUE(reward >= GameController::kMinWinCoins &&
                  reward <= GameController::kMaxWinCoins && (!doubled || delta % 2 == 0))
          << delta << " coins is no win's reward";
      Book(doubled ? kDoublePayout : kPayout, "win +" + std::to_string(delta));
    } else {
      ASSERT_EQ(delta, 0) << "coins moved by " << delta << " for nothing the game sells";
      // A rewarded advert pays in the frame after it has been watched.
      ASSERT_TRUE(packs == 0 || sinceAdvert_ <= 2) << "a pack for no coins and no advert";
      if (packs > 0) Book(kAdvertPack, "pack for an advert");
      if (now.attempt == last.attempt && outOfTime && timeBought)
        Book(kAdvertContinue, "continue for an advert");
    }
    if (const LevelController* board = LevelController::Instance.get();
        board && board->winStarted())
      won_ = true;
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

  // The open popup drawn last, which takes every press: a level-flow panel, the shop, or the
  // settings over everything.
  engine::Object* PopupInFront() const {
    std::vector<PopupAnimation*> popups;
    engine.FindObjectsOfType(popups);
    engine::Object* front = nullptr;
    for (PopupAnimation* popup : popups) {
      engine::Object& o = popup->object();
      if (o.ActiveInHierarchy() && (!front || engine.TreeOrder(o) > engine.TreeOrder(*front)))
        front = &o;
    }
    return front;
  }

  // Until the popup has popped in, at most a second.
  void WhileOpening(const engine::Object& popup) {
    const PopupAnimation* animation = popup.GetComponent<PopupAnimation>();
    if (!animation || !animation->content) return;
    for (int i = 0; i < 60 && animation->content->object().localScale().x != animation->endScale &&
                    !HasFatalFailure();
         ++i)
      Frame();
  }

  // A popup in front is answered: one of its buttons that takes a press, or, while its choice
  // is taken and it closes, a short wait. Now and then, and with no popup open, any button.
  void PressAButton() {
    const engine::Object* front = PopupInFront();
    const bool anyButton = !front || engine::Random::Range(0, 5) == 0;
    // A steered attempt mostly plays on: it buys time, doubles or takes the reward, buys; as
    // a player does, once the popup has popped in (a tap on a button still growing can end
    // off it).
    const bool playOn = steered_ && !anyButton && engine::Random::Range(0, 4) != 0;
    if (playOn) {
      WhileOpening(*front);
      if (!(front = PopupInFront())) return;
    }
    std::vector<engine::Button*> buttons;
    engine.FindObjectsOfType(buttons);
    std::vector<engine::Button*> live, onward;
    for (engine::Button* b : buttons) {
      // Home leads to the menu, whose play needs the scene loader of the launch road: the
      // driver stays in the level flow, where the coins move. The settings move none, and
      // their popup over everything would take a large share of the inputs.
      const std::string& name = b->object().name();
      if (!b->object().ActiveInHierarchy() || !b->object().GetComponent<engine::RectTransform>() ||
          name.ends_with("HomeButton") || name == "SettingsButton")
        continue;
      if (!anyButton && !(b->IsInteractable() && b->object().IsDescendantOf(*front))) continue;
      live.push_back(b);
      if (std::find(std::begin(kPlayOn), std::end(kPlayOn), name) != std::end(kPlayOn))
        onward.push_back(b);
    }
    if (playOn && !onward.empty()) live = onward;
    if (live.empty()) {
      for (int i = engine::Random::Range(5, 30); i > 0 && !HasFatalFailure(); --i) Frame();
      return;
    }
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

  // Nothing moved since the last look, nothing is held, landing (its rack checks still to run)
  // or clearing, and no booster is at work. (The board help's rest test asks every item to sit
  // exactly in its slot, which one tapped and put down again does not: it rests a little
  // higher.)
  bool Settled(const LevelController& board) {
    if (board.reshuffling() || board.findingMatch || engine.Get<engine::Input>().pointerHeld())
      return false;
    for (const auto& rack : board.rackControllers)
      if (rack && rack->clearing()) return false;
    std::vector<engine::Vec3> at;
    for (const auto& goods : board.goodsItems) {
      if (!goods) continue;
      if (goods->landing() || goods->held() || goods->isDragging) return false;
      at.push_back(goods->object().WorldPosition());
    }
    const bool still = at == lastPositions_;
    lastPositions_ = std::move(at);
    return still;
  }

  // The solver's next move on the board, as a player's drag, once the board has settled; a
  // popup in front is answered first, and a won board waits for its panel.
  void PlayAMove() {
    if (PopupInFront()) return PressAButton();
    LevelController* board = LevelController::Instance.get();
    // Won: the win panel comes 4 s later.
    if (board && board->winStarted()) {
      for (int i = 0; i < 300 && !PopupInFront() && !HasFatalFailure(); ++i) Frame();
      return;
    }
    for (int i = 0; i < 120 && board && !Settled(*board) && !HasFatalFailure(); ++i) {
      Frame();
      board = LevelController::Instance.get();
    }
    if (!board || board->winStarted() || !Settled(*board)) return Frame();
    const solver::BoardState state = ReadBoard(*board, kinds_);
    if (!solver::Validate(state).empty()) return Frame();
    // A plan is followed while the board does what it predicts; anything else (a random
    // input, a booster, a move that missed) and the board is solved again from where it is.
    if (plan_.empty() || state != predicted_) {
      const solver::SolveResult found = solver::Solve(state, {.maxNodes = 20'000});
      plan_.clear();
      if (found.status == solver::SolveResult::Won)
        plan_.assign(found.moves.rbegin(), found.moves.rend());
    }
    // No way to win from here that a small search sees (the random inputs led it astray): a
    // button, maybe the dead-end banner's shuffle or retry.
    if (plan_.empty()) return PressAButton();
    const solver::Move move = plan_.back();
    plan_.pop_back();
    predicted_ = solver::Apply(state, move);
    RackSlot* from = assist::FrontSlot(*board, move.fromRack, move.fromSlot);
    RackSlot* to = assist::FrontSlot(*board, move.toRack, move.toSlot);
    GoodsItem* goods = from ? from->item.get() : nullptr;
    if (!goods || !to) return Frame();
    const engine::Vec2 a = ScreenOf(goods->object().WorldPosition());
    engine::Vec2 b = ScreenOf(to->object().WorldPosition());
    if (solver::IsPutBack(move)) b.y += 12;  // past the drag threshold: a drop, not a tap
    auto& input = engine.Get<engine::Input>();
    input.PointerDown(a);
    Frame();
    constexpr int kDragSteps = 4;
    for (int i = 1; i <= kDragSteps && !HasFatalFailure(); ++i) {
      const float t = float(i) / kDragSteps;
      input.PointerMove({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
      Frame();
    }
    input.PointerUp(b);
    Frame();
  }

  void Advert() {
    auto& network = Network();
    if (!network.fullScreenShowing()) return Frame();
    if (engine::Random::Range(0, 4) == 0) {
      network.CloseFullScreen();
      Frame();
      return;
    }
    for (int i = 0; i < 2000 && network.fullScreenShowing() &&
                    !(network.showingSeconds() + 1e-5 >= network.settings().watchSeconds &&
                      network.showingPaidOrUnpaying()) &&
                    !HasFatalFailure();
         ++i)
      Frame();
    Frame();  // the reward reaches the game in the frame after
    network.CloseFullScreen();
    Frame();
  }

  void Wait() {
    const int frames = engine::Random::Range(1, 60);
    for (int i = 0; i < frames && !HasFatalFailure(); ++i) Frame();
  }

  // Each load of the gameplay scene is an attempt, steered or not.
  void NoteAttempt() {
    GameController* game = GameController::instance.get();
    if (!game || game == attempt_.get()) return;
    // Nothing leaves a won board but its payout.
    ASSERT_TRUE(!won_ || paid_) << "a won board was left without its reward";
    won_ = paid_ = false;
    attempt_ = game;
    steered_ = engine::Random::Range(0, 2) == 0;
    kinds_ = {};
    plan_.clear();
  }

  void Drive(std::uint64_t seed, int coins) {
    FreshProgress();
    Prefs::Store().SetInt("firstTimePlay", 1);
    Prefs::Coins(coins);
    Prefs::SetLevel(9);  // every booster button unlocked
    engine::Random::Seed(seed);
    if (Network().fullScreenShowing()) Network().CloseFullScreen();  // the last run's
    // A rewarded advert pays after a second: the driver watches many.
    Network().settings().watchSeconds = 1;
    AddGameScenes(engine, ShortLevels());
    engine.LoadScene(kGameplayScene);
    Step();  // the scene in place of the last run's
    start = coins;
    last = Read();
    attempt_ = nullptr;
    won_ = paid_ = false;
    for (long step = 0, steps = Steps(); step < steps && !HasFatalFailure(); ++step) {
      NoteAttempt();
      // An advert on screen is mostly watched or closed: nothing else reaches the game.
      if (Network().fullScreenShowing() && engine::Random::Range(0, 4) != 0) {
        Advert();
        continue;
      }
      if (steered_) {
        PlayAMove();
        continue;
      }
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
        default:
          Wait();
      }
    }
  }
};

TEST_F(EconomyDriverTest, RandomInputNeverChargesForNothingOrTwice) {
  Tally total{};
  int runs = 0;
  for (const auto& [seed, coins] : {std::pair{1, 3000}, {2, 400}, {3, 35}, {4, 0}}) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(coins) + " coins");
    granted = charged = 0;
    ledger.clear();
    reached = {};
    Drive(std::uint64_t(seed), coins);
    if (HasFatalFailure()) {
      std::string books;
      for (const std::string& entry : ledger) books += entry + "; ";
      FAIL() << "the books so far: " << books;
    }
    for (int k = 0; k < kKinds; ++k) total[k] += reached[k];
    ++runs;
  }
  std::cout << "economy: " << runs << " runs of " << Steps() << " inputs;";
  for (int k = 0; k < kKinds; ++k) std::cout << " " << kKindNames[k] << " x" << total[k];
  std::cout << "\n";
  // A driver that never reaches a kind checks nothing about it.
  if (Steps() < kDefaultSteps) return;
  for (int k = 0; k < kKinds; ++k)
    EXPECT_GT(total[k], 0) << "no " << kKindNames[k] << " in " << runs << " runs of " << Steps()
                           << " inputs: does the game still offer it?";
}

}  // namespace
}  // namespace content
