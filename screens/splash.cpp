#include "screens/splash.h"

#include <cstddef>

#include "ads/ads_manager.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/image.h"
#include "platform/random.h"

namespace {
constexpr std::size_t kNextScene = 1;  // the launch scene is the first; what follows it next
}

void Splash::Start() {
  AdsManager::instance->InitializeSDK();
  StartRoutine(LoadingBar());
}

engine::Routine Splash::LoadingBar() {
  // Tested before the first wait, so a bar authored as full moves on at once.
  while (Loading->GetComponent<engine::Image>()->fillAmount() != 1) {
    co_await engine::WaitForSeconds{engine::Random::Range(0.01f, 0.3f)};
    engine::Image& bar = *Loading->GetComponent<engine::Image>();
    bar.SetFillAmount(bar.fillAmount() + engine::Random::Range(0.03f, 0.04f));  // kept at most 1
  }
  engine().LoadSceneAsync(kNextScene);
}
