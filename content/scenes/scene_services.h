// The three services that survive every scene change, as each scene authors them: the scene
// loader with its loading screen, the ad service and the sound manager. The launch scene's are
// the ones kept; a later scene's copies remove themselves, so any scene can also start the game.
#pragma once

namespace engine {
class Engine;
}

class LoadSceneManager;

namespace content {

// The loader and its loading screen, hidden, drawn over every other canvas.
LoadSceneManager& BuildSceneLoader(engine::Engine& e);
// The loader, the ad service (initialised by the launch screens) and the sound manager.
void BuildLaunchServices(engine::Engine& e);

}  // namespace content
