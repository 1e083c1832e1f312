// The dump's fields for the screens around the board: the launch screens, the menu and its
// level panel, the pre-level flags, the music, the open popups and the menu's animations.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace app {

// Adds `splash`, `consent`, `menu`, `preLevel`, `music`, `popups`, `title` and `zoom`.
void AddScreensDump(engine::Engine& engine, nlohmann::json& dump);

}  // namespace app
