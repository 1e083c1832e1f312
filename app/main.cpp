// The game executable's entry: the authored content handed to app_runner, which does the rest.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/app_runner.h"
#include "content/scenes/game_scenes.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const app::GameContent content{
      [](engine::Engine& engine) { content::AddGameScenes(engine); },
      [] { return content::LevelCount(); }};
  return app::Main(args, std::cout, std::cerr, content);
}
