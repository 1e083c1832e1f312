// Builds a level's object tree from its description: the level object with its
// LevelController, the racks under it, and each rack's front and back slots.
#pragma once

#include <string>

#include "board/level_file.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

// Local height of the back row above the front row, in the rack's frame.
inline constexpr float kBackRowHeight = 0.35f;

// The level object is inactive: activating it builds the board. The caller sets the
// controller's gameController.
engine::Object& BuildLevelObject(engine::Engine& engine, const LevelDesc& desc, std::string name,
                                 engine::Object* parent = nullptr);
