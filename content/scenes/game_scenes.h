// The game's scenes in the engine's build list, and the authored levels they show.
#pragma once

#include <string_view>

#include "content/scenes/level_library.h"

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kGameplayScene = "Gameplay";

// Registers the game's scenes in the engine's build list: "Gameplay" first (the launch and
// menu scenes come later). The scene plays the stored "currentLevel".
void AddGameScenes(engine::Engine& engine);
// The same over another set of levels, for tests and tools.
void AddGameScenes(engine::Engine& engine, LevelLibrary levels);

int LevelCount();                       // the authored levels
std::string_view LevelName(int level);  // e.g. "level_07.json", 1-based; "" out of range

}  // namespace content
