// The board help's search: the time the hint's search takes on the hardest shipped deals
// (median of repetitions, goal at most 250 ms), and the main thread's heap allocations in the
// frames of the gameplay scene while the worker thinks (goal none).
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "board/goods_kinds.h"
#include "content/assist/solver_worker.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/level_library.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "progress/testing/fresh_progress.h"
#include "progress/player_pref_controller.h"
#include "tools/level_deal.h"

namespace {

constexpr float kFrame = 1.0f / 60;

solver::BoardState ShippedDeal(int level, std::uint64_t seed) {
  const auto loaded = content::LevelLibrary::Embedded().LoadFirstGood(level, {kGoodsKindsOffered});
  if (!loaded || loaded->level != level) return {};
  return DealLevel(loaded->desc, kGoodsKindsOffered, seed).board;
}

void HintSearchOnHardestDeal(benchmark::State& state) {
  const solver::BoardState board =
      ShippedDeal(int(state.range(0)), static_cast<std::uint64_t>(state.range(1)));
  if (board.racks.empty()) {
    state.SkipWithError("no such level");
    return;
  }
  assist::BoardAnswer answer;
  for (auto _ : state) answer = assist::Think(board, assist::AnswerLimits());
  state.counters["nodes"] = double(answer.nodes);
  state.counters["won"] = answer.status == solver::SolveResult::Won;
  state.counters["hint"] = answer.first.has_value();
}
// The deals of the level check that take the solver longest to settle (level, seed).
BENCHMARK(HintSearchOnHardestDeal)
    ->Args({27, 2})
    ->Args({30, 9})
    ->Args({25, 6})
    ->ArgNames({"level", "seed"})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The gameplay scene on level 27 at rest, and a question about its hardest deal: the main
// thread's allocations over the frames from the question to its answer.
void MainThreadFramesWhileTheHintThinks(benchmark::State& state) {
  engine::Engine engine;
  engine::Random::Seed(2);
  FreshProgress();
  PlayerPrefController::CurrentLevel(26);
  content::AddGameScenes(engine);
  engine.LoadScene(content::kGameplayScene);
  for (int i = 0; i < 120; ++i) engine.Step(kFrame);
  const solver::BoardState board = ShippedDeal(27, 2);
  assist::SolverWorker worker(engine);
  std::size_t allocations = 0, frames = 0;
  for (auto _ : state) {
    worker.Ask(board);
    const bench::ThreadAllocScope scope;
    while (worker.thinking()) {
      engine.Step(kFrame);
      ++frames;
      if (worker.Take()) break;
    }
    allocations += scope.count();
  }
  state.counters["frames"] = double(frames) / double(state.iterations());
  state.counters["mainThreadAllocs"] = double(allocations) / double(state.iterations());
}
BENCHMARK(MainThreadFramesWhileTheHintThinks)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
