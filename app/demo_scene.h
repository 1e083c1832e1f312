// The engine's runnable example: sprites on two layers that can be dragged, a button that
// changes a text, an animated fill bar, a particle burst and a click sound on every press.
#pragma once

#include "platform/engine.h"

namespace app {

inline constexpr const char* kDemoSceneName = "Demo";

// Builds the demo into the engine's current scene.
void BuildDemoScene(engine::Engine& engine);
// Puts the demo in the engine's build list under kDemoSceneName.
void AddDemoScene(engine::Engine& engine);

// Where things stand, for tests: the demo's goods are named "Goods 0".. and its button "Button".
inline constexpr int kDemoGoodsCount = 4;
inline constexpr float kDemoFillPeriod = 3;  // seconds for the bar to fill once

}  // namespace app
