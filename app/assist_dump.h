// The dump's `assist`: the hint on the board, whether the solver is thinking, the dead-end
// banner and whether there is a move to take back.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace assist {
class BoardAssist;
}

namespace app {

// The scene's board help, or null when the scene has none.
assist::BoardAssist* Help(engine::Engine& engine);

// Null when the scene has no board help.
nlohmann::json AssistDump(engine::Engine& engine);

}  // namespace app
