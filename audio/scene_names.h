// The one home of the game's scene names. It sits with the sound manager, the lowest layer that
// acts on the scene's name (its music follows the scene); the screens, the level flow, the
// scenes and the app all build on it.
#pragma once

namespace scene_names {

inline constexpr const char* kLaunch = "Launch";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kGameplay = "Gameplay";
// The ad test screen, for a developer trying the adverts.
inline constexpr const char* kAdLab = "AdLab";
// Compared against by the menu's zoom animation; no screen opens it.
inline constexpr const char* kGallery = "Gallery";

}  // namespace scene_names
