// Solver speed on dealt boards of 12 racks x 3 slots with 12 kinds and queued rows, and the
// cost of one Apply.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "bench/alloc_counter.h"
#include "solver/board_deal.h"
#include "solver/solver.h"

namespace {

constexpr int kRacks = 12;
constexpr int kSlots = 3;
constexpr int kKinds = 12;
constexpr int kBoards = 30;

// A level as authored: every rack row, front, back and `queued` rows behind, has goods in two
// of its three cells; the goods are made as the level build makes them (a triple of each kind,
// then extra triples from kind 0 on for the cells left) and shuffled as the deal does.
solver::BoardState DealtBoard(int queued, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<solver::RackLayout> layouts(kRacks, solver::RackLayout{kSlots, {}});
  int cells = 0;
  for (solver::RackLayout& layout : layouts)
    for (int row = 0; row < 2 + queued; ++row) {
      std::vector<bool> cellsOfRow(kSlots, true);
      cellsOfRow[random() % kSlots] = false;
      layout.rows.push_back(cellsOfRow);
      cells += kSlots - 1;
    }
  std::vector<solver::Cell> goods;
  for (int k = 0; k < kKinds; ++k) goods.insert(goods.end(), 3, k);
  const int extra = cells - 3 * kKinds;
  for (int t = 0; extra > 2 && t < extra / 3; ++t) goods.insert(goods.end(), 3, t % kKinds);
  std::shuffle(goods.begin(), goods.end(), random);
  return solver::Deal(layouts, goods);
}

// Solves the same kBoards boards per iteration; reports the mean, median and slowest board, the
// states expanded and how the boards came out.
void SolveTwelveRacks(benchmark::State& state) {
  const int queued = static_cast<int>(state.range(0));
  std::vector<solver::BoardState> boards;
  for (int i = 0; i < kBoards; ++i) boards.push_back(DealtBoard(queued, 1000 + i));
  std::vector<double> times;
  long nodes = 0;
  int won = 0, noWin = 0, unknown = 0;
  double moves = 0;
  for (auto _ : state) {
    nodes = won = noWin = unknown = 0;
    moves = 0;
    for (const solver::BoardState& board : boards) {
      const auto start = std::chrono::steady_clock::now();
      const solver::SolveResult result = solver::Solve(board);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      times.push_back(took.count());
      nodes += result.nodes;
      won += result.status == solver::SolveResult::Won;
      noWin += result.status == solver::SolveResult::NoWin;
      unknown += result.status == solver::SolveResult::Unknown;
      moves += static_cast<double>(result.moves.size());
    }
  }
  state.SetItemsProcessed(state.iterations() * kBoards);
  double total = 0;
  for (double t : times) total += t;
  state.counters["mean_ms"] = total / double(times.size()) * 1e3;
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2] * 1e3;
  state.counters["slowest_ms"] = times.back() * 1e3;
  state.counters["nodes_per_board"] = double(nodes) / kBoards;
  state.counters["won"] = won;
  state.counters["no_win"] = noWin;
  state.counters["unknown"] = unknown;
  state.counters["moves_per_win"] = won ? moves / won : 0;
}
BENCHMARK(SolveTwelveRacks)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("queued")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void ApplyOneMove(benchmark::State& state) {
  const solver::BoardState board = DealtBoard(1, 7);
  const std::vector<solver::Move> moves = solver::LegalMoves(board);
  std::size_t i = 0;
  bench::AllocScope allocs;
  for (auto _ : state) {
    benchmark::DoNotOptimize(solver::Apply(board, moves[i]));
    i = (i + 1) % moves.size();
  }
  state.counters["allocs_per_apply"] = double(allocs.count()) / double(state.iterations());
}
BENCHMARK(ApplyOneMove);

}  // namespace
