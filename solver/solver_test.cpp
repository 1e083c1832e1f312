// The solver: known solutions, proofs that none exist, its limits, and agreement with a plain
// breadth-first search over whole states on small random boards.
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <queue>
#include <random>
#include <unordered_set>

#include "solver/board_deal.h"
#include "solver/board_text.h"

namespace solver {
namespace {

BoardState Board(const std::string& text) {
  BoardState state;
  const std::string error = ParseBoard(text, state);
  EXPECT_EQ(error, "") << text;
  return state;
}

// Every rack holds one of each kind, so the first clear takes three moves and the second one.
const char* const kFourMoves =
    "0 1 .\n"
    "1 0 .\n"
    "0 1 .\n";

void ExpectWinningMoves(const BoardState& start, const std::vector<Move>& moves) {
  BoardState state = start;
  for (const Move& move : moves) {
    ASSERT_FALSE(IsWon(state)) << "won before " << ToString(move);
    ASSERT_TRUE(IsLegal(state, move)) << ToString(move) << "\n" << FormatBoard(state);
    state = Apply(state, move);
  }
  EXPECT_TRUE(IsWon(state)) << FormatBoard(state);
}

TEST(SolverTest, FindsAWinAndAShortestOne) {
  const BoardState board = Board(kFourMoves);
  const SolveResult any = Solve(board);
  ASSERT_EQ(any.status, SolveResult::Won);
  ExpectWinningMoves(board, any.moves);

  const SolveResult shortest = Solve(board, {.shortest = true});
  ASSERT_EQ(shortest.status, SolveResult::Won);
  EXPECT_EQ(shortest.moves.size(), 4u);
  ExpectWinningMoves(board, shortest.moves);
  EXPECT_DOUBLE_EQ(EstimatedSeconds(shortest.moves), 10.0);
}

TEST(SolverTest, DepthBoundTooShortIsUnknownNotNoWin) {
  const BoardState board = Board(kFourMoves);
  const SolveResult three = Solve(board, {.maxDepth = 3});
  EXPECT_EQ(three.status, SolveResult::Unknown);
  EXPECT_TRUE(three.moves.empty());
  EXPECT_EQ(Solve(board, {.maxDepth = 3, .shortest = true}).status, SolveResult::Unknown);
  const SolveResult four = Solve(board, {.maxDepth = 4});
  ASSERT_EQ(four.status, SolveResult::Won);
  EXPECT_LE(four.moves.size(), 4u);
}

TEST(SolverTest, NodeBudgetStopsWithUnknown) {
  const SolveResult result = Solve(Board(kFourMoves), {.maxNodes = 2});
  EXPECT_EQ(result.status, SolveResult::Unknown);
  EXPECT_EQ(result.nodes, 2);
  EXPECT_TRUE(result.moves.empty());
}

TEST(SolverTest, ProvesBoardsWithoutAWin) {
  const char* const boards[] = {
      // Rows of two cannot clear kinds that come in threes.
      "0 1 | 0 1\n"
      ". . | 1 0\n"
      ". .\n",
      // No empty front slot: no move at all.
      "0 0 1\n"
      "1 1 0\n",
      // Only moves within the one rack, which change nothing.
      "0 1 . | 0 1 . | 0 1 .\n",
      // The queued row behind an empty back row never shows, and its goods are needed.
      "0 0 . | . . . | 0 1 1\n"
      "1 . .\n",
  };
  for (const char* text : boards) {
    const SolveResult result = Solve(Board(text));
    EXPECT_EQ(result.status, SolveResult::NoWin) << text;
    EXPECT_TRUE(result.moves.empty()) << text;
  }
}

TEST(SolverTest, RefusesABadBoard) {
  BoardState board = Board("0 0 .\n");
  board.racks[0].back = {0};
  EXPECT_THROW(Solve(board), std::invalid_argument);
}

// With no free slot anywhere, the only move is putting an item of the full row back on its own
// slot: its landing clears the row, and the next one that comes forward.
TEST(SolverTest, APutBackIsAMoveThatCanWin) {
  const BoardState board = Board("1 1 1 | 2 2 2\n0 0 0\n");
  const SolveResult result = Solve(board);
  ASSERT_EQ(result.status, SolveResult::Won);
  ASSERT_FALSE(result.moves.empty());
  EXPECT_TRUE(IsPutBack(result.moves.front())) << ToString(result.moves.front());
  ExpectWinningMoves(board, result.moves);
}

// The caller's clock ends the search as the node budget does: before a first win it leaves the
// deal unknown, after one the shortening passes stop and the win in hand stands.
TEST(SolverTest, OutOfTimeStopsTheSearch) {
  // Twelve racks, each row two thirds full, twelve kinds: no search ends within a few states.
  std::mt19937 random(3);
  std::vector<RackLayout> layouts(12, RackLayout{3, {}});
  for (RackLayout& layout : layouts)
    for (int row = 0; row < 4; ++row) {
      layout.rows.push_back({true, true, true});
      layout.rows.back()[random() % 3] = false;
    }
  std::vector<Cell> goods;
  for (int k = 0; k < 32; ++k) goods.insert(goods.end(), 3, k % 12);
  std::shuffle(goods.begin(), goods.end(), random);
  const BoardState board = Deal(layouts, goods);

  struct Case {
    const char* name;
    SolveLimits limits;
    SolveResult::Status stopped;
  };
  for (Case c : {Case{"before a first win", {.beamWidth = 128}, SolveResult::Unknown},
                 Case{"while shortening", {.shortest = true, .beamWidth = 0}, SolveResult::Won}}) {
    SCOPED_TRACE(c.name);
    SolveLimits unclocked = c.limits;
    unclocked.maxNodes = 3 * kStatesPerClockLook;
    ASSERT_GT(Solve(board, unclocked).nodes, 2 * kStatesPerClockLook)
        << "a board that takes longer than the clock allows";
    int asked = 0;
    c.limits.outOfTime = [&asked] { return ++asked > 1; };
    const SolveResult result = Solve(board, c.limits);
    EXPECT_EQ(result.status, c.stopped);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(result.nodes, 2 * kStatesPerClockLook);
    if (c.stopped == SolveResult::Won) ExpectWinningMoves(board, result.moves);
  }
}

// First deals of the largest shipped levels that the search once gave up on within the deal
// proof's budget (so the level was dealt again): play-outs over purposeful moves win them in a
// few thousand states, and the line they give wins when played.
TEST(SolverTest, SettlesHardDealtBoardsWithinTheDealProofsBudget) {
  const char* const boards[] = {
      // level 28
      "0 1 2 | 3 3 4 | 3 5 6\n7 8 6 | 9 10 . | 4 7 0\n11 9 . | . 2 12 | 10 6 8\n"
      "7 13 8 | 2 14 14 | 11 7 6\n1 11 . | 5 12 9 | 6 12 10\n. 14 13 | 0 3 13 | 14 6 0\n"
      "3 4 7 | 8 2 9 | 11 1 . | 0 14 .\n8 12 2 | 13 2 1 | . 10 11 | 5 1 14\n"
      "4 5 13 | 4 9 10 | 11 12 5 | 9 12 13\n. 8 5 | 0 10 3 | 1 7 4\n",
      // level 29
      "0 . 1 | 2 3 4 | 5 6 7\n7 . 6 | 6 8 0 | 4 9 2\n3 5 10 | 0 11 9 | 0 2 8 | . . 12\n"
      "4 . 9 | 5 11 10 | 13 14 12\n10 2 13 | 10 0 14 | 2 8 13\n9 5 5 | 1 11 1 | 11 7 11\n"
      "14 4 1 | 6 3 2 | 0 . 13\n4 3 3 | 13 11 6 | . 14 1 | 10 7 12\n"
      "9 8 4 | 12 8 10 | 12 6 7 | 5 9 14\n. 3 8 | 13 7 1 | 14 12 .\n",
      // level 30
      "0 1 2 | 3 . 4 | 0 5 6 | 5 7 8\n2 3 9 | 10 1 3 | . 11 .\n12 6 . | 13 5 1 | 5 10 1\n"
      "10 9 8 | 11 7 12 | 14 6 14 | . 9 13\n7 2 12 | 8 5 14 | 13 7 6 | 11 9 11\n"
      "2 2 13 | 6 11 8 | 1 9 3 | 0 8 4\n. 6 10 | 4 13 9 | 4 12 9\n10 . 3 | 11 7 12 | . 14 5\n"
      ". 4 13 | 0 14 0 | 3 14 9\n9 0 8 | 12 1 7 | 10 2 4\n",
  };
  for (const char* text : boards) {
    const BoardState board = Board(text);
    const SolveResult result = Solve(board, {.maxNodes = 60'000});
    ASSERT_EQ(result.status, SolveResult::Won) << result.nodes << " states\n" << text;
    ExpectWinningMoves(board, result.moves);
  }
}

// What is queued behind an empty back row never comes forward: finished racks of one slot count
// are one target and hash alike, whatever their queues hold.
TEST(SolverTest, FinishedRacksOfOneSlotCountAreOneTarget) {
  const BoardState board = Board("0 1 .\n. . .\n. . . | . . . | 1 1 1\n. .\n");
  const std::vector<Move> expected = {{0, 0, 1, 0}, {0, 0, 3, 0}, {0, 1, 1, 0}, {0, 1, 3, 0}};
  EXPECT_EQ(UsefulMoves(board), expected);
  EXPECT_EQ(CanonicalHash(board), CanonicalHash(Board("0 1 .\n. . .\n. . .\n. .\n")));
  EXPECT_NE(CanonicalHash(Board("0 1 . | 1 . .\n. . .\n")),
            CanonicalHash(Board("0 1 . | 1 . . | 0 . .\n. . .\n")))
      << "a queue behind a back row with goods still counts";
}

TEST(SolverTest, CanonicalHashIgnoresColumnsButNotContents) {
  EXPECT_EQ(CanonicalHash(Board("0 1 . | 2 . 3 | 4 4 .\n")),
            CanonicalHash(Board(". 1 0 | 3 2 . | . 4 4\n")));
  const std::uint64_t base = CanonicalHash(Board("0 1 . | 2 . 3\n. . .\n"));
  EXPECT_NE(base, CanonicalHash(Board("0 0 . | 2 . 3\n. . .\n")));
  EXPECT_NE(base, CanonicalHash(Board("0 1 . | 2 . 3 | . . .\n. . .\n")));  // one more queued
  EXPECT_NE(base, CanonicalHash(Board(". . .\n0 1 . | 2 . 3\n")));          // racks swapped
  EXPECT_NE(base, CanonicalHash(Board("2 . 3 | 0 1 .\n. . .\n")));          // rows swapped
}

// Every cell of every row, columns and all, one byte each.
std::string WholeState(const BoardState& state) {
  std::string key;
  auto add = [&key](const Row& row) {
    for (Cell c : row) key += static_cast<char>(c + 1);
    key += '|';
  };
  for (const Rack& rack : state.racks) {
    add(rack.front);
    add(rack.back);
    for (const Row& row : rack.queue) add(row);
    key += '/';
  }
  return key;
}

constexpr int kTooBig = -2;

// The fewest moves to a win, -1 for none, or kTooBig past 2000 states, searching whole states
// (columns and all) with every legal move: nothing of the solver's pruning.
int ShortestWinByBreadthFirst(const BoardState& start) {
  std::unordered_set<std::string> seen = {WholeState(start)};
  std::queue<std::pair<BoardState, int>> open;
  open.push({start, 0});
  while (!open.empty()) {
    auto [state, depth] = open.front();
    open.pop();
    for (const Move& move : LegalMoves(state)) {
      BoardState next = Apply(state, move);
      if (IsWon(next)) return depth + 1;
      if (seen.insert(WholeState(next)).second) open.push({std::move(next), depth + 1});
      if (seen.size() > 2000) return kTooBig;
    }
  }
  return -1;
}

BoardState RandomSmallBoard(std::mt19937& random) {
  const int racks = 2 + static_cast<int>(random() % 2);
  const int kinds = 1 + static_cast<int>(random() % 3);
  std::vector<RackLayout> layouts(racks, RackLayout{3, {}});
  for (RackLayout& layout : layouts) {
    const int rows = 1 + static_cast<int>(random() % 3);
    for (int r = 0; r < rows; ++r)
      layout.rows.push_back({random() % 2 == 0, random() % 2 == 0, random() % 2 == 0});
  }
  std::vector<Cell> goods;
  for (int k = 0; k < kinds; ++k) goods.insert(goods.end(), 3, k);
  std::shuffle(goods.begin(), goods.end(), random);
  return Deal(layouts, goods);
}

TEST(SolverTest, AgreesWithBreadthFirstSearchOnSmallBoards) {
  std::mt19937 random(7);
  int won = 0;
  int noWin = 0;
  for (int i = 0; i < 80; ++i) {
    const BoardState board = RandomSmallBoard(random);
    const int shortest = ShortestWinByBreadthFirst(board);
    if (shortest == kTooBig) continue;
    const SolveResult result = Solve(board, {.shortest = true});
    ASSERT_NE(result.status, SolveResult::Unknown) << FormatBoard(board);
    if (shortest < 0) {
      ASSERT_EQ(result.status, SolveResult::NoWin) << FormatBoard(board);
      ++noWin;
    } else {
      ASSERT_EQ(result.status, SolveResult::Won) << FormatBoard(board);
      EXPECT_EQ(static_cast<int>(result.moves.size()), shortest) << FormatBoard(board);
      ExpectWinningMoves(board, result.moves);
      ++won;
    }
  }
  // Both answers occur, so the comparison covers proofs as well as wins.
  EXPECT_GT(won, 20) << noWin;
  EXPECT_GT(noWin, 10) << won;
}

}  // namespace
}  // namespace solver
