// The headless game on its largest authored level: frames per second with and without the
// software renderer at 540 x 960, and heap allocations per steady frame (the goal is none).
#include <benchmark/benchmark.h>

#include <memory>

#include "progress/fresh_progress.h"
#include "bench/alloc_counter.h"
#include "board/level_file.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/level_library.h"
#include "platform/engine.h"
#include "platform/headless/surface_renderer.h"
#include "platform/present/renderer.h"
#include "platform/random.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The authored level with the most racks, 1-based.
int LargestLevel() {
  const content::LevelLibrary& levels = content::LevelLibrary::Embedded();
  int best = 1;
  std::size_t racks = 0;
  for (int level = 1; level <= levels.Count(); ++level) {
    const auto loaded = levels.LoadFirstGood(level, {});
    if (loaded && loaded->level == level && loaded->desc.racks.size() > racks) {
      racks = loaded->desc.racks.size();
      best = level;
    }
  }
  return best;
}

// The gameplay scene on the largest level, run until its deal has landed and the board rests.
struct Game {
  explicit Game(engine::SurfaceRenderer* surface) {
    engine::Random::Seed(1);
    FreshProgress();
    PlayerPrefController::CurrentLevel(LargestLevel() - 1);
    content::AddGameScenes(engine);
    if (surface) engine.Get<engine::Renderer>().SetBackend(surface);
    engine.LoadScene(content::kGameplayScene);
    for (int i = 0; i < 120; ++i) engine.Step(kFrame);
  }
  ~Game() { engine.Get<engine::Renderer>().SetBackend(nullptr); }
  engine::Engine engine;
};

void Run(benchmark::State& state, engine::SurfaceRenderer* surface) {
  Game game(surface);
  const bench::AllocScope allocations;
  for (auto _ : state) game.engine.Step(kFrame);
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocs/frame"] =
      double(allocations.count()) /
      double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.SetLabel("level " + std::to_string(LargestLevel()));
}

void GameFrameHeadless(benchmark::State& state) {
  Run(state, nullptr);
}
BENCHMARK(GameFrameHeadless);

void GameFrameSoftwareRender540x960(benchmark::State& state) {
  engine::SurfaceRenderer surface(540, 960);
  Run(state, &surface);
}
BENCHMARK(GameFrameSoftwareRender540x960);

}  // namespace
