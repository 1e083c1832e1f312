// The engine core's runnable example: routines, a delayed call by name and a scene change,
// each printed to the log as it happens.
#pragma once

#include "platform/engine.h"

namespace engine {

// Adds the example's two scenes ("CoreDemo", "CoreDemoEnd") to the build list.
void AddCoreDemoScenes(Engine& engine);
// Runs the example headless for `seconds` of game time in 1/60 s frames.
void RunCoreDemo(Engine& engine, float seconds = 4);

}  // namespace engine
