/*
 * Keeps one loader alive across scene changes and passes each load request to its loading screen,
 * which runs the load. Awake must have claimed Instance before static callers can reach the
 * loader.
 */
#include "screens/load_scene_manager.h"

#include "platform/class_state.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "screens/load_scene_utility.h"
#include "screens/loading_screen_controller.h"

engine::Ref<LoadSceneManager> LoadSceneManager::Instance;

namespace {
// A fresh process has no loader and asks for no advert.
[[maybe_unused]] const bool registered = engine::ClassState::Register([] {
  LoadSceneManager::Instance = nullptr;
  LoadSceneUtility::isShowAd = false;
});
}  // namespace

void LoadSceneManager::Awake() {
  if (Instance && Instance.get() != this) {
    // Returning before the claim below keeps Instance on the survivor, along with its current
    // scene name and loading screen.
    engine().Destroy(object());
    return;
  }
  Instance = this;
  engine().DontDestroyOnLoad(object());
}

void LoadSceneManager::LoadScene(std::string_view sceneName) {
  engine::Log::Info("Loading scene " + std::string(sceneName));
  currentSceneName = sceneName;
  loadingScreenController->StartAnimating(sceneName);
}
