// The scene names the screens use (from audio/scene_names.h), and the way every screen changes
// scene: through the surviving scene loader and its loading screen.
#pragma once

#include <string>
#include <string_view>

#include "audio/scene_names.h"

class LoadSceneUtility {
 public:
  LoadSceneUtility() = delete;

  static constexpr const char* Gameplay = scene_names::kGameplay;
  static constexpr const char* MainMenu = scene_names::kMainMenu;
  static constexpr const char* Gallery = scene_names::kGallery;

  // True asks the loading screen for an interstitial advert after the next load. Each caller
  // of LoadScene that wants one sets it; only the loading screen clears it.
  static inline bool isShowAd = false;

  static void LoadScene(std::string_view sceneName);
  // LoadScene with the name of the scene that is active now; leaves isShowAd as it is.
  static void ReloadCurrentScene();
  // The name most recently passed to the scene loader; empty before the first.
  static const std::string& CurrentSceneName();
};
