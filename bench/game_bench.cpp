// The headless game on its largest authored level, with the whole heads-up display: frames per
// second with and without the software renderer at 540 x 960, during play, during the win
// sequence and during a payout with ten coins in flight, and heap allocations per steady frame
// (the goal is none).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/alloc_counter.h"
#include "board/level_file.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/level_library.h"
#include "level_flow/game_controller.h"
#include "platform/engine.h"
#include "platform/headless/surface_renderer.h"
#include "platform/present/renderer.h"
#include "platform/random.h"
#include "progress/testing/fresh_progress.h"
#include "ui_animation/get_item_effect.h"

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
  explicit Game(engine::SurfaceRenderer* surface, int level = LargestLevel()) {
    engine::Random::Seed(1);
    FreshProgress();
    PlayerPrefController::CurrentLevel(level - 1);
    content::AddGameScenes(engine);
    if (surface) engine.Get<engine::Renderer>().SetBackend(surface);
    engine.LoadScene(content::kGameplayScene);
    for (int i = 0; i < 120; ++i) engine.Step(kFrame);
  }
  ~Game() { engine.Get<engine::Renderer>().SetBackend(nullptr); }
  engine::Engine engine;
};

enum class Moment { Play, WinSequence, Payout };

// The win sequence from its burst on: the particles, the sound, then the panel popping open.
// The payout: the win panel open with ten coin icons flying to the counter, slowed so they are
// still in flight whatever the number of frames measured.
void Prepare(Game& game, Moment moment) {
  GameController& controller = *GameController::instance;
  if (moment == Moment::Play) return;
  controller.LevelComplete();
  for (int i = 0; i < (moment == Moment::WinSequence ? 62 : 300); ++i) game.engine.Step(kFrame);
  if (moment == Moment::WinSequence) return;
  GetItemEffect& effect = *GetItemEffect::mInstance;
  effect.mExplostionSpeed = 1e-6f;
  effect.GetItem(GameController::kCoinItem, GameController::kCoinIcons,
                 controller.winPanel->WorldPosition(), nullptr,
                 GetItemEffectType::Explostion_First);
  for (int i = 0; i < 10; ++i) game.engine.Step(kFrame);
}

void Run(benchmark::State& state, engine::SurfaceRenderer* surface, Moment moment = Moment::Play) {
  Game game(surface);
  Prepare(game, moment);
  std::size_t allocations = 0;
  for (auto _ : state) bench::CountAllocations(allocations, [&] { game.engine.Step(kFrame); });
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocs/frame"] =
      double(allocations) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.SetLabel("level " + std::to_string(LargestLevel()));
}

void GameFrameHeadless(benchmark::State& state) {
  Run(state, nullptr);
}
BENCHMARK(GameFrameHeadless);

// A headless play frame on one authored level (1-based), to show how the frame grows with the
// board.
void GameFrameHeadlessLevel(benchmark::State& state) {
  const int level = int(state.range(0));
  Game game(nullptr, level);
  std::size_t allocations = 0;
  for (auto _ : state) bench::CountAllocations(allocations, [&] { game.engine.Step(kFrame); });
  state.counters["allocs/frame"] =
      double(allocations) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.SetLabel("level " + std::to_string(level));
}
BENCHMARK(GameFrameHeadlessLevel)->Arg(1)->Arg(10)->Arg(20)->Arg(30);

void GameFrameSoftwareRender540x960(benchmark::State& state) {
  engine::SurfaceRenderer surface(540, 960);
  Run(state, &surface);
}
BENCHMARK(GameFrameSoftwareRender540x960);

void GameFrameWinSequence(benchmark::State& state) {
  Run(state, nullptr, Moment::WinSequence);
}
BENCHMARK(GameFrameWinSequence);

// The three seconds between the win burst and the win panel, frame by frame: the busiest part of
// the win, with the celebration's confetti in the air.
void GameFrameWinCelebration(benchmark::State& state) {
  Run(state, nullptr, Moment::WinSequence);
}
BENCHMARK(GameFrameWinCelebration)->Iterations(180);

void GameFramePayoutTenCoins(benchmark::State& state) {
  Run(state, nullptr, Moment::Payout);
}
BENCHMARK(GameFramePayoutTenCoins);

void GameFramePayoutTenCoinsSoftwareRender540x960(benchmark::State& state) {
  engine::SurfaceRenderer surface(540, 960);
  Run(state, &surface, Moment::Payout);
}
BENCHMARK(GameFramePayoutTenCoinsSoftwareRender540x960);

}  // namespace
