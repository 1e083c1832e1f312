#include "screens/loading_screen_controller.h"

#include <memory>

#include "ads/ads_manager.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/image.h"
#include "screens/load_scene_utility.h"

namespace {
constexpr float kCoverRate = 0.32f;  // of the bar per second before the load begins
constexpr float kFinishRate = 1.0f;  // of the bar per second once the scene is in
constexpr float kCoverTop = 0.9f;
constexpr float kSettle = 0.3f;  // seconds before, and again after, the advert
}  // namespace

void LoadingScreenController::StartAnimating(std::string_view sceneName) {
  object().SetActive(true);
  // A second request while one is under way takes over the bar, as the newer load wins.
  StopRoutine(routine_);
  routine_ = StartRoutine(Loading(std::string(sceneName)));
}

engine::Routine LoadingScreenController::Loading(std::string sceneName) {
  fillImg1->SetFillAmount(0);
  while (fillImg1->fillAmount() < kCoverTop) {
    fillImg1->SetFillAmount(fillImg1->fillAmount() + engine().deltaTime() * kCoverRate);
    co_await engine::NextFrame{};
  }
  // A name the build does not hold gets no load at all (the engine logs it); the screen
  // finishes and hides as it would, rather than covering the game for good.
  const std::shared_ptr<const engine::SceneLoad> load = engine().LoadSceneAsync(sceneName);
  while (load && !load->isDone()) co_await engine::NextFrame{};
  while (fillImg1->fillAmount() < 1) {
    fillImg1->SetFillAmount(fillImg1->fillAmount() + engine().deltaTime() * kFinishRate);
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds{kSettle};
  if (LoadSceneUtility::isShowAd) {
    AdsManager::instance->ShowInterstitialAd();
    LoadSceneUtility::isShowAd = false;
  }
  co_await engine::WaitForSeconds{kSettle};
  object().SetActive(false);
}
