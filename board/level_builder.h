// Builds a level's object tree from its description: the level object with its
// LevelController, the racks under it, and each rack's front and back slots.
#pragma once

#include <string>
#include <vector>

#include "board/level_file.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

class LevelController;
class RackController;
class RackSlot;

// Local height of the back row above the front row, in the rack's frame.
inline constexpr float kBackRowHeight = 0.35f;

// What the builder made, so a scene dresses the racks and slots without searching for them.
struct BuiltRack {
  RackController* rack;
  std::vector<RackSlot*> front, back;  // left to right
};
struct BuiltLevel {
  engine::Object* object;
  LevelController* controller;
  std::vector<BuiltRack> racks;  // in rack order
};

// The level object is inactive: activating it builds the board. The caller sets the
// controller's gameController.
BuiltLevel BuildLevel(engine::Engine& engine, const LevelDesc& desc, std::string name,
                      engine::Object* parent = nullptr);
// The same, for callers that need only the level object.
engine::Object& BuildLevelObject(engine::Engine& engine, const LevelDesc& desc, std::string name,
                                 engine::Object* parent = nullptr);
