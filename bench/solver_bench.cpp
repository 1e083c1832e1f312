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
constexpr int kBoards = 40;

// 36 goods in true cells picked at random among every cell of every row, so the racks get
// front, back and queued goods alike; the goods are shuffled as the deal does.
solver::BoardState DealtBoard(int rows, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<bool> cells(kRacks * rows * kSlots, false);
  std::fill(cells.begin(), cells.begin() + kKinds * 3, true);
  std::shuffle(cells.begin(), cells.end(), random);
  std::vector<solver::RackLayout> layouts(kRacks, solver::RackLayout{kSlots, {}});
  for (int r = 0; r < kRacks; ++r)
    for (int row = 0; row < rows; ++row) {
      const auto first = cells.begin() + (r * rows + row) * kSlots;
      layouts[r].rows.emplace_back(first, first + kSlots);
    }
  std::vector<solver::Cell> goods;
  for (int k = 0; k < kKinds; ++k) goods.insert(goods.end(), 3, k);
  std::shuffle(goods.begin(), goods.end(), random);
  return solver::Deal(layouts, goods);
}

// Solves the same kBoards boards per iteration; reports the mean and the slowest board, the
// states expanded and how the boards came out.
void SolveTwelveRacks(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const bool shortest = state.range(1) != 0;
  std::vector<solver::BoardState> boards;
  for (int i = 0; i < kBoards; ++i) boards.push_back(DealtBoard(rows, 1000 + i));
  double slowest = 0;
  long nodes = 0;
  int won = 0, noWin = 0, unknown = 0;
  double moves = 0;
  for (auto _ : state) {
    nodes = won = noWin = unknown = 0;
    moves = 0;
    for (const solver::BoardState& board : boards) {
      const auto start = std::chrono::steady_clock::now();
      const solver::SolveResult result = solver::Solve(board, {.shortest = shortest});
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      slowest = std::max(slowest, took.count());
      nodes += result.nodes;
      won += result.status == solver::SolveResult::Won;
      noWin += result.status == solver::SolveResult::NoWin;
      unknown += result.status == solver::SolveResult::Unknown;
      moves += static_cast<double>(result.moves.size());
    }
  }
  state.SetItemsProcessed(state.iterations() * kBoards);
  state.counters["ms_per_board"] =
      benchmark::Counter(double(state.iterations()) * kBoards * 1e-3,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["slowest_ms"] = slowest * 1e3;
  state.counters["nodes_per_board"] = double(nodes) / kBoards;
  state.counters["won"] = won;
  state.counters["no_win"] = noWin;
  state.counters["unknown"] = unknown;
  state.counters["moves_per_win"] = won ? moves / won : 0;
}
BENCHMARK(SolveTwelveRacks)
    ->ArgsProduct({{3, 4}, {0, 1}})
    ->ArgNames({"rows", "shortest"})
    ->Unit(benchmark::kMillisecond);

void ApplyOneMove(benchmark::State& state) {
  const solver::BoardState board = DealtBoard(3, 7);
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
