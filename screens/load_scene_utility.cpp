/*
 * Forwards scene changes to the surviving loader; LoadScene and ReloadCurrentScene need Instance
 * to be set, while CurrentSceneName also works without a loader.
 */
#include "screens/load_scene_utility.h"

#include "platform/engine.h"
#include "screens/load_scene_manager.h"

void LoadSceneUtility::LoadScene(std::string_view sceneName) {
  LoadSceneManager::Instance->LoadScene(sceneName);
}

void LoadSceneUtility::ReloadCurrentScene() {
  LoadScene(LoadSceneManager::Instance->engine().activeSceneName());
}

const std::string& LoadSceneUtility::CurrentSceneName() {
  // Static, so the returned reference stays valid after the call.
  static const std::string none;
  const LoadSceneManager* manager = LoadSceneManager::Instance.get();
  return manager ? manager->currentSceneName : none;
}
