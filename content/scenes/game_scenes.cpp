// The build list of the game, and the authored level set it reads.
#include "content/scenes/game_scenes.h"

#include <memory>

#include "content/scenes/ad_lab_scene.h"
#include "content/scenes/gameplay_scene.h"
#include "content/scenes/launch_scene.h"
#include "content/scenes/main_menu_scene.h"
#include "platform/engine.h"
#include "platform/present/scene_kit.h"

namespace content {

void AddGameScenes(engine::Engine& engine) {
  AddGameScenes(engine, LevelLibrary::Embedded());
}

void AddGameScenes(engine::Engine& engine, LevelLibrary levels) {
  auto session = std::make_shared<GameplaySession>();
  session->levels = std::make_shared<const LevelLibrary>(std::move(levels));
  engine.AddScene(kLaunchScene, engine::CheckedScene(BuildLaunchScene));
  engine.AddScene(kMainMenuScene, engine::CheckedScene(BuildMainMenuScene));
  engine.AddScene(kGameplayScene, engine::CheckedScene([session](engine::Engine& e) {
                    BuildGameplayScene(e, session);
                  }));
  // Last: a developer's screen, which no scene of the game moves to.
  engine.AddScene(kAdLabScene, engine::CheckedScene(BuildAdLabScene));
}

int LevelCount() {
  return LevelLibrary::Embedded().Count();
}

std::string_view LevelName(int level) {
  return LevelLibrary::Embedded().Name(level);
}

}  // namespace content
