// The scene loader that survives every scene change, with the loading screen in its own tree.
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/ref.h"

class LoadingScreenController;

class LoadSceneManager : public engine::Component {
 public:
  // The surviving loader; a later copy removes its own object when it is created.
  static engine::Ref<LoadSceneManager> Instance;

  std::string currentSceneName;  // of the latest LoadScene; empty until the first
  engine::Ref<LoadingScreenController> loadingScreenController;

  void Awake() override;
  void LoadScene(std::string_view sceneName);
};
