// The main menu scene: the counters, the title, the play button and its level panel with the
// three pre-level boosters, settings, rate us, more games and the privacy policy.
#pragma once

namespace engine {
class Engine;
}

namespace content {

void BuildMainMenuScene(engine::Engine& e);

}  // namespace content
