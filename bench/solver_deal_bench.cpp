// Solver speed on the shipped levels as the game deals them: the time to settle one deal (won,
// or proven without a win), for the hardest deals of the level check.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "board/goods_kinds.h"
#include "content/scenes/level_library.h"
#include "solver/solver.h"
#include "tools/level_deal.h"

namespace {

void SolverSettleShippedDeal(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const auto seed = static_cast<std::uint64_t>(state.range(1));
  const auto loaded = content::LevelLibrary::Embedded().LoadFirstGood(level, {kGoodsKindsOffered});
  if (!loaded || loaded->level != level) {
    state.SkipWithError("no such level");
    return;
  }
  const LevelDeal deal = DealLevel(loaded->desc, kGoodsKindsOffered, seed);
  solver::SolveResult result;
  for (auto _ : state) result = solver::Solve(deal.board);
  state.counters["nodes"] = double(result.nodes);
  state.counters["settled"] = result.status != solver::SolveResult::Unknown;
  state.counters["won"] = result.status == solver::SolveResult::Won;
  state.counters["moves"] = double(result.moves.size());
}
// The shipped deals that take the longest to settle (level, seed): the slowest for the
// depth-first search alone, and the slowest for the play-outs that now run first.
BENCHMARK(SolverSettleShippedDeal)
    ->Args({27, 2})
    ->Args({30, 9})
    ->Args({25, 6})
    ->ArgNames({"level", "seed"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// What settling a first deal costs, level by level: the states the search expands to its first
// win and the time that takes, over seeds 1 to 20 (the worst of them reported). The level build
// proves its first deal within LevelController::kProofNodes states, inside the scene's load.
void FirstDealProofCost(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const auto loaded = content::LevelLibrary::Embedded().LoadFirstGood(level, {kGoodsKindsOffered});
  if (!loaded || loaded->level != level) {
    state.SkipWithError("no such level");
    return;
  }
  double worstNodes = 0, worstMs = 0, unsettled = 0;
  for (auto _ : state) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      const LevelDeal deal = DealLevel(loaded->desc, kGoodsKindsOffered, seed);
      const auto start = std::chrono::steady_clock::now();
      const solver::SolveResult result = solver::Solve(deal.board);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      if (result.status != solver::SolveResult::Won) ++unsettled;
      worstNodes = std::max(worstNodes, double(result.nodes));
      worstMs = std::max(worstMs, ms);
    }
  }
  state.counters["worst_nodes"] = worstNodes;
  state.counters["worst_ms"] = worstMs;
  state.counters["not_won"] = unsettled;
}
BENCHMARK(FirstDealProofCost)->DenseRange(1, 30)->ArgName("level")->Iterations(1)->Unit(
    benchmark::kMillisecond);
