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

// What proving a first deal costs, level by level, over seeds 1 to 20 (the worst reported): the
// level build as the game runs it (every shuffle the proof throws away included) on plain
// prototypes, and how many shuffles it threw away.
void FirstDealProofCost(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const auto loaded = content::LevelLibrary::Embedded().LoadFirstGood(level, {kGoodsKindsOffered});
  if (!loaded || loaded->level != level) {
    state.SkipWithError("no such level");
    return;
  }
  double worstMs = 0, worstRedeals = 0, totalMs = 0;
  for (auto _ : state) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      const auto start = std::chrono::steady_clock::now();
      const LevelDeal deal = DealLevel(loaded->desc, kGoodsKindsOffered, seed);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      worstMs = std::max(worstMs, ms);
      totalMs += ms;
      worstRedeals = std::max(worstRedeals, double(deal.redeals));
    }
  }
  state.counters["worst_ms"] = worstMs;
  state.counters["mean_ms"] = totalMs / 20;
  state.counters["worst_redeals"] = worstRedeals;
}
BENCHMARK(FirstDealProofCost)
    ->DenseRange(1, 30)
    ->ArgName("level")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
