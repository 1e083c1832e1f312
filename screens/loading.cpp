/*
 * Runs as a chain: Start saves the answer and calls Inialize, which starts the ad service and
 * schedules StarNextScene by name. The same deadline is kept for secondsLeft.
 */
#include "screens/loading.h"

#include <algorithm>
#include <cstddef>

#include "ads/ads_manager.h"
#include "platform/engine.h"
#include "progress/player_pref_controller.h"

namespace {
constexpr std::size_t kNextScene = 1;
constexpr float kConsentSeconds = 7;
}  // namespace

void Loading::Start() {
  engine::PrefStore& store = PlayerPrefController::Store();
  // Stored before InitializeSDK runs, because the ad service reads the answer back as it
  // initialises.
  store.SetString("NPA", "1");
  if (!store.GetString("NPA").empty()) Inialize();
}

void Loading::Inialize() {
  AdsManager::instance->InitializeSDK();
  // The string must match a name in Operations, through which the delayed call finds its method.
  Invoke("StarNextScene", kConsentSeconds);
  nextSceneAt_ = engine().time() + kConsentSeconds;
}

std::optional<double> Loading::secondsLeft() const {
  // The initial -1 marks that no deadline is set; game time 2 would give a deadline of 9.
  if (nextSceneAt_ < 0) return std::nullopt;
  return std::max(0.0, nextSceneAt_ - engine().time());
}

void Loading::StarNextScene() {
  engine().LoadScene(kNextScene);
}

std::span<const engine::Operation<Loading>> Loading::Operations() {
  static constexpr engine::Operation<Loading> kOps[] = {{"StarNextScene", &Loading::StarNextScene},
                                                        {"Inialize", &Loading::Inialize}};
  return kOps;
}
