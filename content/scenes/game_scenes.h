// The game's scenes in the engine's build list, and the authored levels they show.
#pragma once

#include <string_view>

#include "audio/scene_names.h"
#include "content/scenes/level_library.h"

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kMainMenuScene = scene_names::kMainMenu;
inline constexpr const char* kGameplayScene = scene_names::kGameplay;

// Registers the game's scenes in the engine's build list: the launch scene first (the engine
// opens it at start), then "MainMenu", where the launch screens move on to, then "Gameplay",
// which plays the stored "currentLevel". The menu holds copies of the launch scene's surviving
// services and the gameplay scene the ad service and the sound manager, so a run may also start
// at either (a gameplay scene without a loader loads its next scene directly).
void AddGameScenes(engine::Engine& engine);
// The same over another set of levels, for tests and tools.
void AddGameScenes(engine::Engine& engine, LevelLibrary levels);

int LevelCount();                       // the authored levels
std::string_view LevelName(int level);  // e.g. "level_07.json", 1-based; "" out of range

}  // namespace content
