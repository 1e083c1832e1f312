#include "level_flow/game_controller.h"

#include <string>

#include "audio/sound_manager.h"
#include "level_flow/timer.h"
#include "platform/class_state.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/animator.h"
#include "platform/present/audio_source.h"
#include "platform/present/particle_system.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"
#include "platform/random.h"

engine::Ref<GameController> GameController::instance;

namespace {
[[maybe_unused]] const bool registered =
    engine::ClassState::Register([] { GameController::instance = nullptr; });
}  // namespace

namespace {
constexpr int kMinWinCoins = 20;
constexpr int kMaxWinCoins = 24;
constexpr int kWordChild = 1;  // the praise word's sprite is on the animator's second child
}  // namespace

void GameController::Awake() {
  instance = this;
}

void GameController::StartTimer() {
  if (timer) timer->timerIsRunning = true;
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

engine::Routine GameController::WinWait() {
  if (timer) timer->timerIsRunning = false;
  rewardCoins_ = engine::Random::Range(kMinWinCoins, kMaxWinCoins + 1);
  if (winCoinTxt) winCoinTxt->text = "+" + std::to_string(rewardCoins_);
  co_await engine::WaitForSeconds{1};
  if (gameWinPar) gameWinPar->Play();
  if (SoundManager* sound = SoundManager::Instance.get())
    sound->PlaySfx(sound->gameplaySource1.get(), sound->lvlComplete, false);
  co_await engine::WaitForSeconds{3};
  if (winPanel) winPanel->SetActive(true);
}

void GameController::IncreaseStar() {
  stars_ += isDoubleStar ? 2 : 1;
  const std::string count = std::to_string(stars_);
  if (totalStars) totalStars->text = count;
  if (winStarsTxt) winStarsTxt->text = count;
}
