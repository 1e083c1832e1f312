// The one home of the scene names, and the way every screen changes scene: through the
// surviving scene loader and its loading screen.
#pragma once

#include <string>
#include <string_view>

class LoadSceneUtility {
 public:
  LoadSceneUtility() = delete;

  static constexpr const char* Gameplay = "Gameplay";
  static constexpr const char* MainMenu = "MainMenu";
  // Compared against by the menu's zoom animation; no screen opens it.
  static constexpr const char* Gallery = "Gallery";

  // True asks the loading screen for an interstitial advert after the next load. Each caller
  // of LoadScene that wants one sets it; only the loading screen clears it.
  static inline bool isShowAd = false;

  static void LoadScene(std::string_view sceneName);
  // LoadScene with the name of the scene that is active now; leaves isShowAd as it is.
  static void ReloadCurrentScene();
  // The name most recently passed to the scene loader; empty before the first.
  static const std::string& CurrentSceneName();
};
