// The game executable's entry: the authored content handed to app_runner, which does the rest.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/app_runner.h"
#include "content/art/picture_cache.h"
#include "content/scenes/game_scenes.h"
#include "content/sound/clip_cache.h"
#include "platform/worker_pool.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_loop.h"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const app::GameContent content{
      [](engine::Engine& engine) { content::AddGameScenes(engine); },
      [] { return content::LevelCount(); }};
  // Pictures and sounds are made on the pool ahead of need, so the first frame waits only for
  // what it shows, and that is drawn on every core at once.
  engine::WorkerPool workers;
  art::BakeOn(&workers);
  sound::BakeOn(&workers);
#ifdef __EMSCRIPTEN__
  // In the browser the flags are the page's address, which a player may have been sent.
  const int code =
      app::MainFromAddress(args, std::cout, std::cerr, content, engine::ShowPageNotice);
#else
  const int code = app::Main(args, std::cout, std::cerr, content);
#endif
  art::BakeOn(nullptr);
  sound::BakeOn(nullptr);
  return code;
}
