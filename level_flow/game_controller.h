// The single controller of the gameplay scene: one attempt at a level, from the level choice
// and the heads-up display through the win and its payout, the lose flow and its continues,
// the in-level boosters and the celebration of each cleared triple.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "board/board_host.h"
#include "level_flow/coin_flight.h"
#include "level_flow/powerups_type.h"
#include "platform/operations.h"
#include "platform/present/picture.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace engine {
class Button;
class CanvasGroup;
class Object;
class Text;
}  // namespace engine

class PurchasePopup;
class Timer;

// The day's puzzle: its level (1-based) is played in place of "currentLevel", dealt from its
// seed, and a win pays as any win does but leaves the level progress alone and goes back to the
// menu. Its first win of the day pays; played again that day it pays nothing.
struct DailyRun {
  bool on = false;
  int level = 0;
  std::uint64_t seed = 0;
  int day = -1;  // the date's day number
};

class GameController : public engine::WithOperations<GameController, BoardHost> {
 public:
  static engine::Ref<GameController> instance;

  // Fixed values of the level flow.
  static constexpr int kMinWinCoins = 20;
  static constexpr int kMaxWinCoins = 24;
  static constexpr int kContinueCoins = 30;
  static constexpr float kContinueSeconds = 31;
  static constexpr int kCoinIcons = coin_flight::kIcons;
  static constexpr float kFreezeSeconds = 20;
  // The item kind of the coin flight, the target of which is the coin counter.
  static constexpr const char* kCoinItem = coin_flight::kItem;

  // Authored.
  engine::Ref<Timer> timer;
  std::vector<engine::Ref<engine::Object>> levels;  // one inactive board per authored level
  std::vector<engine::PictureRef> wordToAnimate;    // the praise-word pictures
  engine::Ref<engine::Button> freezeTimeBtn;
  engine::Ref<engine::Text> lvlTxt;                   // the level caption
  engine::Ref<engine::Text> totalStars;               // the heads-up star counter
  std::vector<engine::Ref<engine::Text>> totalCoins;  // every coin counter of the scene
  engine::Ref<engine::Text> winCoinTxt;
  engine::Ref<engine::Text> winStarsTxt;
  engine::Ref<engine::Object> winPanel;
  engine::Ref<engine::Object> timerPanel;
  engine::Ref<engine::Object> losePanel;
  engine::Ref<engine::Text> matchPowerTxt, shufflePowerTxt, freezePowerTxt;
  engine::Ref<PurchasePopup> purchasePopup;
  engine::Ref<engine::ParticleSystem> gameWinPar;
  engine::Ref<engine::Object> star;                          // inactive template of the flying star
  std::vector<engine::Ref<engine::CanvasGroup>> boosterBtn;  // in unlock order

  // The day's puzzle, when the menu's Daily button started the scene.
  static inline DailyRun daily;

  // Every earned star counts two (the pre-level star booster); public for the star's tests.
  bool isDoubleStar = false;

  // The buttons' operations by name.
  static std::span<const engine::Operation<GameController>> Operations();

  void Awake() override;
  void Start() override;

  // What the board calls up into.
  void StartTimer() override;
  bool OutOfTime() const override;
  void RandomizeWordAndAnimation() override;
  engine::Routine WinWait() override;
  void LevelComplete();

  // Win panel.
  void NextLevel();
  void DoubleReward();
  void DoubleRewardComplete();

  // Lose flow.
  void RetryWithAd();
  void TimerReward();
  void OpenLosePanel();
  void RetryWithCoins();
  void NoThanks();
  void Retry();
  void Home();

  // In-level boosters.
  void FreezeTime();
  void ShuffleGoods();
  void FindMatch();
  void UnLockBooster(int val);
  // The three stock captions from the store, after a purchase.
  void ShowBoosterStocks();

  // A flying star has reached the counter.
  void IncreaseStar();

  int rewardCoins() const { return rewardCoins_; }
  int stars() const { return stars_; }
  bool getDoubleReward() const { return getDoubleReward_; }
  bool won() const { return won_; }  // the win sequence has begun

 private:
  engine::Routine LevelStart();
  engine::Routine NextWait();
  engine::Routine WaitLosePanel();
  engine::Routine WaitNoThanks();
  engine::Routine Freezing();
  void ChooseLevel();
  void ShowCoins(int coins);
  void OpenPurchase(PowerupsType type);
  // Whether the booster has stock to use; without, its shop opens instead.
  bool HasStockOrOffer(PowerupsType type);
  // Takes one from the booster's stock and shows what is left.
  void SpendOne(PowerupsType type);
  engine::Text* StockCaption(PowerupsType type) const;
  void Continue();
  // The calls out to the sound manager, the coin flight, the popups, the ad service and the
  // scene loader.
  void PlayClick();
  void PlayCoinEffect();
  void Hide(engine::Object* panel);
  void ShowRewarded(void (GameController::*rewardGranted)());
  void LoadScene(const char* scene);

  int stars_ = 0;  // earned in this attempt, never stored
  int rewardCoins_ = 0;
  bool getDoubleReward_ = false;
  // A win stops the countdown for good, and its payout runs once.
  bool won_ = false;
  bool payingOut_ = false;
};
