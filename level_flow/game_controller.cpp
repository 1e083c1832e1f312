// One attempt at a level: the start sequence, the win and its payout, the lose flow, the
// boosters, and the celebration of each cleared triple, in the order the level flow runs them.
#include "level_flow/game_controller.h"

#include <string>

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "board/board_sound.h"
#include "board/level_controller.h"
#include "level_flow/booster_stock.h"
#include "level_flow/hide_popup.h"
#include "level_flow/purchase_popup.h"
#include "level_flow/timer.h"
#include "platform/class_state.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/present/animator.h"
#include "platform/present/audio_source.h"
#include "platform/present/button.h"
#include "platform/present/canvas_group.h"
#include "platform/present/particle_system.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"
#include "platform/random.h"
#include "progress/player_pref_controller.h"
#include "screens/load_scene_manager.h"
#include "screens/load_scene_utility.h"
#include "ui_animation/get_item_effect.h"

engine::Ref<GameController> GameController::instance;

namespace {
[[maybe_unused]] const bool registered =
    engine::ClassState::Register([] { GameController::instance = nullptr; });

using Prefs = PlayerPrefController;

constexpr int kWordChild = 1;  // the praise word's sprite is on the animator's second child
constexpr float kHammerDelay = 1;
constexpr float kWinBurstDelay = 1;
constexpr float kWinPanelDelay = 3;
constexpr float kCoinFlightWait = 1.5f;
constexpr float kSceneLoadWait = 1;
constexpr float kPanelReopenDelay = 1;

std::string Plus(int n) {
  return "+" + std::to_string(n);
}

void SetText(const engine::Ref<engine::Text>& text, int value) {
  if (text) text->text = std::to_string(value);
}
}  // namespace

void GameController::Awake() {
  instance = this;
}

void GameController::Start() {
  StartRoutine(LevelStart());
}

std::span<const engine::Operation<GameController>> GameController::Operations() {
  using G = GameController;
  static constexpr engine::Operation<G> table[] = {
      {"NextLevel", &G::NextLevel},
      {"DoubleReward", &G::DoubleReward},
      {"RetryWithAd", &G::RetryWithAd},
      {"RetryWithCoins", &G::RetryWithCoins},
      {"OpenLosePanel", &G::OpenLosePanel},
      {"NoThanks", &G::NoThanks},
      {"Retry", &G::Retry},
      {"Home", &G::Home},
      {"FreezeTime", &G::FreezeTime},
      {"ShuffleGoods", &G::ShuffleGoods},
      {"FindMatch", &G::FindMatch},
      {"LevelComplete", &G::LevelComplete},
  };
  return table;
}

// ---------------------------------------------------------------- level start

engine::Routine GameController::LevelStart() {
  if (Prefs::isStarBoosterLvl) {
    isDoubleStar = true;
    Prefs::isStarBoosterLvl = false;
  }
  const int reached = Prefs::GetLevel();
  if (reached >= UnlockLevel(PowerupsType::Freeze)) UnLockBooster(1);
  if (reached >= UnlockLevel(PowerupsType::Shuffle)) UnLockBooster(2);
  if (reached >= UnlockLevel(PowerupsType::Match)) UnLockBooster(3);
  SetText(matchPowerTxt, Prefs::MatchPower());
  ShowCoins(Prefs::Coins());
  SetText(shufflePowerTxt, Prefs::ShufflePower());
  SetText(freezePowerTxt, Prefs::FreezePower());
  ChooseLevel();
  if (lvlTxt)
    lvlTxt->text = daily.on ? "Daily" : "Level " + std::to_string(Prefs::CurrentLevel() + 1);
  co_await engine::WaitForSeconds{kHammerDelay};
  if (Prefs::isHammerBoosterLvl) {
    PlayBoardSfx(&SoundManager::findMatch);
    if (LevelController* level = LevelController::Instance.get()) level->FindMatch();
    Prefs::isHammerBoosterLvl = false;
  }
}

void GameController::ChooseLevel() {
  const int n = static_cast<int>(levels.size());
  if (n == 0) {
    engine::Log::Error("GameController: no level boards to choose from");
    return;
  }
  const int c = daily.on ? daily.level - 1 : Prefs::CurrentLevel();
  // Past the authored levels (and, should the store hold one, below them) a random board.
  const int index = c >= 0 && c < n ? c : engine::Random::Range(0, n);
  if (engine::Object* board = levels[index].get()) board->SetActive(true);
}

void GameController::UnLockBooster(int val) {
  for (int i = 0; i < static_cast<int>(boosterBtn.size()) && i < val; ++i)
    if (engine::CanvasGroup* group = boosterBtn[i].get()) {
      group->interactable = true;
      group->alpha = 1;
    }
}

void GameController::ShowCoins(int coins) {
  for (const auto& text : totalCoins) SetText(text, coins);
}

void GameController::ShowBoosterStocks() {
  SetText(freezePowerTxt, Prefs::FreezePower());
  SetText(shufflePowerTxt, Prefs::ShufflePower());
  SetText(matchPowerTxt, Prefs::MatchPower());
}

// ---------------------------------------------------------------- board calls

void GameController::StartTimer() {
  if (timer && !won_) timer->timerIsRunning = true;
}

// The time-out has fired (the countdown stands at 0, stopped) and no continue has given time
// since; a win certain at 0 keeps the countdown running, so it is never out of time.
bool GameController::OutOfTime() const {
  const Timer* clock = timer.get();
  return !won_ && clock && !clock->timerIsRunning && clock->timeRemaining <= 0;
}

void GameController::RandomizeWordAndAnimation() {
  engine::Animator* word = animator.get();
  if (!word) return;
  engine::Object& wordObject = word->object();
  if (star) {
    engine::Object& copy = engine().Instantiate(*star);
    copy.SetWorldPosition(wordObject.WorldPosition());
    copy.SetActive(true);
  }
  const int pick = engine::Random::Range(0, static_cast<int>(wordToAnimate.size()));
  if (!wordToAnimate.empty() && wordObject.ChildCount() > kWordChild)
    if (auto* sprite = wordObject.Child(kWordChild).GetComponent<engine::SpriteRenderer>())
      sprite->sprite = wordToAnimate[pick];
  word->SetEnabled(true);
  word->Play("niceWord1");
}

void GameController::IncreaseStar() {
  stars_ += isDoubleStar ? 2 : 1;
  SetText(totalStars, stars_);
  SetText(winStarsTxt, stars_);
}

// ---------------------------------------------------------------- win and payout

engine::Routine GameController::WinWait() {
  won_ = true;
  if (timer) timer->timerIsRunning = false;
  rewardCoins_ = engine::Random::Range(kMinWinCoins, kMaxWinCoins + 1);
  // Drawn all the same, so the random stream after a daily win does not hang on the store.
  if (daily.on && daily.day >= 0 && daily.day == Prefs::DailyPaidDay()) rewardCoins_ = 0;
  if (winCoinTxt) winCoinTxt->text = Plus(rewardCoins_);
  co_await engine::WaitForSeconds{kWinBurstDelay};
  if (gameWinPar) gameWinPar->Play();
  // On a free voice: a clear still ringing on the gameplay source must not swallow the jingle.
  PlayBoardSfx(&SoundManager::lvlComplete);
  co_await engine::WaitForSeconds{kWinPanelDelay};
  if (winPanel) winPanel->SetActive(true);
}

void GameController::LevelComplete() {
  StartRoutine(WinWait());
}

void GameController::NextLevel() {
  if (payingOut_) return;  // a win pays once and moves on one level
  if (!TakePanelChoice(winPanel.get())) return;
  PlayClick();
  payingOut_ = true;
  StartRoutine(NextWait());
}

void GameController::DoubleReward() {
  // Twice nothing is not worth an advert.
  if (payingOut_ || rewardCoins_ == 0 || !PanelChoiceOpen(winPanel.get())) return;
  ShowRewarded(&GameController::DoubleRewardComplete);
}

void GameController::DoubleRewardComplete() {
  if (payingOut_) return;  // the reward of an advert that came after the payout had begun
  if (!TakePanelChoice(winPanel.get())) return;
  payingOut_ = true;
  getDoubleReward_ = true;
  rewardCoins_ *= 2;
  PlayCoinEffect();
  StartRoutine(NextWait());
}

// Everything the win changes is stored at once, as one transaction, before the coins fly and
// the screen waits: a kill in the wait cannot leave the coins paid and the level not advanced
// (a restart would replay the level and pay again).
engine::Routine GameController::NextWait() {
  if (winCoinTxt) winCoinTxt->text = Plus(rewardCoins_);
  const int coins = Prefs::Coins() + rewardCoins_;
  const bool wasDaily = daily.on;
  PlayerPrefController::Change win;
  win.coins = coins;
  if (wasDaily) {
    win.dailyPaidDay = daily.day;
    daily.on = false;  // the day's board is won: no level moves on, the menu shows the streak
  } else {
    const int next = Prefs::CurrentLevel() + 1;
    win.currentLevel = next;
    if (Prefs::GetLevel() < next) win.playerLevels = next;
  }
  Prefs::Commit(win);
  ShowCoins(coins);
  if (!getDoubleReward_) {
    PlayCoinEffect();
    co_await engine::WaitForSeconds{kCoinFlightWait};
  }
  LoadSceneUtility::isShowAd = true;
  co_await engine::WaitForSeconds{kSceneLoadWait};
  LoadScene(wasDaily ? LoadSceneUtility::MainMenu : LoadSceneUtility::Gameplay);
}

// ---------------------------------------------------------------- lose flow

void GameController::RetryWithAd() {
  if (won_ || !PanelChoiceOpen(timerPanel.get())) return;
  ShowRewarded(&GameController::TimerReward);
}

// The advert is the whole price of this continue: no coins are taken. A reward that arrives
// after the player gave up on this time-out (or won) continues nothing.
void GameController::TimerReward() {
  if (won_ || !TakePanelChoice(timerPanel.get())) return;
  Continue();
  Hide(timerPanel.get());
}

void GameController::OpenLosePanel() {
  if (won_ || !TakePanelChoice(timerPanel.get())) return;
  StartRoutine(WaitLosePanel());
}

engine::Routine GameController::WaitLosePanel() {
  co_await engine::WaitForSeconds{kPanelReopenDelay};
  if (won_) co_return;
  // Never below 0: the menu refills the hearts only at exactly 0.
  if (Prefs::hearts > 0) --Prefs::hearts;
  if (losePanel) losePanel->SetActive(true);
}

// Charges only for a continue that happens: never on a won board, and once per opening of the
// lose panel (a second tap within its closing animation does nothing).
void GameController::RetryWithCoins() {
  const int coins = Prefs::Coins();
  if (coins < kContinueCoins || !timer || won_) return;
  if (!TakePanelChoice(losePanel.get())) return;
  Continue();
  Prefs::Coins(coins - kContinueCoins);
  ShowCoins(coins - kContinueCoins);
  Hide(losePanel.get());
}

void GameController::Continue() {
  if (!timer || won_) return;
  timer->timeRemaining = kContinueSeconds;
  timer->timerIsRunning = true;
}

void GameController::NoThanks() {
  if (won_ || !TakePanelChoice(losePanel.get())) return;
  PlayClick();
  StartRoutine(WaitNoThanks());
}

engine::Routine GameController::WaitNoThanks() {
  co_await engine::WaitForSeconds{kPanelReopenDelay};
  if (won_) co_return;
  if (timerPanel) timerPanel->SetActive(true);
}

void GameController::Retry() {
  PlayClick();
  LoadSceneUtility::isShowAd = true;
  LoadScene(LoadSceneUtility::Gameplay);
}

void GameController::Home() {
  PlayClick();
  LoadSceneUtility::isShowAd = true;
  LoadScene(LoadSceneUtility::MainMenu);
}

// ---------------------------------------------------------------- boosters

void GameController::FreezeTime() {
  if (!HasStockOrOffer(PowerupsType::Freeze)) return;
  StartRoutine(Freezing());
  PlayBoardSfx(&SoundManager::freeze);
  SpendOne(PowerupsType::Freeze);
}

engine::Routine GameController::Freezing() {
  if (timer) timer->timerIsRunning = false;
  if (freezeTimeBtn) freezeTimeBtn->interactable = false;
  co_await engine::WaitForSeconds{kFreezeSeconds};
  // A level won during the freeze keeps its stopped countdown.
  if (timer && !won_) timer->timerIsRunning = true;
  if (freezeTimeBtn) freezeTimeBtn->interactable = true;
}

void GameController::ShuffleGoods() {
  if (!HasStockOrOffer(PowerupsType::Shuffle)) return;
  if (LevelController* level = LevelController::Instance.get()) StartRoutine(level->ReInitialize());
  PlayBoardSfx(&SoundManager::shuffle);
  SpendOne(PowerupsType::Shuffle);
}

void GameController::FindMatch() {
  if (!HasStockOrOffer(PowerupsType::Match)) return;
  PlayBoardSfx(&SoundManager::findMatch);
  if (LevelController* level = LevelController::Instance.get()) level->FindMatch();
  SpendOne(PowerupsType::Match);
}

// Out of time a booster does nothing: the board waits for a continue.
bool GameController::HasStockOrOffer(PowerupsType type) {
  if (OutOfTime()) return false;
  if (StockOf(type) >= 1) return true;
  OpenPurchase(type);
  return false;
}

void GameController::SpendOne(PowerupsType type) {
  const int left = StockOf(type) - 1;
  SetStock(type, left);
  if (engine::Text* caption = StockCaption(type)) caption->text = std::to_string(left);
}

engine::Text* GameController::StockCaption(PowerupsType type) const {
  switch (type) {
    case PowerupsType::Freeze:
      return freezePowerTxt.get();
    case PowerupsType::Shuffle:
      return shufflePowerTxt.get();
    case PowerupsType::Match:
      return matchPowerTxt.get();
  }
  return nullptr;
}

// The shop tells the controller once a purchase is stored: the counters show the new coins and
// stocks. It holds the controller weakly, as a reward callback does.
void GameController::OpenPurchase(PowerupsType type) {
  const BoosterPack pack = PackOf(type);
  PurchasePopup* popup = purchasePopup.get();
  if (!popup) return;
  popup->storeChanged = [self = engine::Ref<GameController>(this)] {
    if (GameController* game = self.get()) {
      game->ShowCoins(Prefs::Coins());
      game->ShowBoosterStocks();
    }
  };
  popup->OpenPopup(type, pack.quantity, pack.price);
}

// ---------------------------------------------------------------- calls out

void GameController::PlayClick() {
  if (SoundManager* sound = SoundManager::Instance.get())
    sound->PlaySfx(sound->clickSource.get(), sound->btnClick1, false);
}

void GameController::PlayCoinEffect() {
  GetItemEffect* effect = GetItemEffect::mInstance.get();
  if (effect && winPanel)
    effect->GetItem(kCoinItem, kCoinIcons, winPanel->WorldPosition(), nullptr,
                    GetItemEffectType::Explostion_First);
}

void GameController::Hide(engine::Object* panel) {
  if (panel) HidePopup(*panel);
}

// The callback holds the controller weakly: a reward that arrives after the scene was left
// pays nothing.
void GameController::ShowRewarded(void (GameController::*rewardGranted)()) {
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowRewardedAd(AdsManager::RewardedCallBack(*this, rewardGranted));
}

// A gameplay scene started on its own (tests, the app's direct start) has no scene loader: it
// loads directly.
void GameController::LoadScene(const char* scene) {
  if (LoadSceneManager::Instance)
    LoadSceneUtility::LoadScene(scene);
  else
    engine().LoadScene(scene);
}
