// The authored game content as the app tests hand it to the runner.
#pragma once

#include "app/game_session.h"
#include "content/scenes/game_scenes.h"

namespace app {

inline GameContent AuthoredContent() {
  return {[](engine::Engine& engine) { content::AddGameScenes(engine); },
          [] { return content::LevelCount(); }};
}

}  // namespace app
