// The board model's rules on hand-made boards, and random plays that keep its invariants.
#include "solver/board_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>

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

struct RuleCase {
  const char* name;
  const char* before;
  Move move;
  const char* after;  // as FormatBoard writes it
  bool won;
};

class RuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(RuleTest, SettlesAsTheBoardDoes) {
  const RuleCase& c = GetParam();
  const BoardState after = Apply(Board(c.before), c.move);
  EXPECT_EQ(FormatBoard(after), c.after);
  EXPECT_EQ(IsWon(after), c.won);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RuleTest,
    testing::Values(
        RuleCase{"ClearBringsBackRowForwardAndRefillsFromQueue",
                 "0 0 . | 1 2 . | 3 . 3\n"
                 "0 5 .\n",
                 {1, 0, 0, 2},
                 "1 2 . | 3 . 3\n"
                 ". 5 . | . . .\n",
                 false},
        RuleCase{"FullRowOfMixedKindsStays",
                 "0 1 . | 2 2 2\n"
                 "0 3 .\n",
                 {1, 0, 0, 2},
                 "0 1 0 | 2 2 2\n"
                 ". 3 . | . . .\n",
                 false},
        // The back row comes forward at the landing, but the move itself clears nothing.
        RuleCase{"EmptiedSourceBringsBackRowForwardUncleared",
                 "0 . . | 1 1 1 | 2 . 2\n"
                 ". . .\n",
                 {0, 0, 1, 0},
                 "1 1 1 | 2 . 2\n"
                 "0 . . | . . .\n",
                 false},
        // An empty back row finishes the rack; the queued row behind it is never shown.
        RuleCase{"FinishedRackIgnoresItsQueue",
                 "0 . . | . . . | 1 1 1\n"
                 ". . .\n",
                 {0, 0, 1, 0},
                 ". . . | . . . | 1 1 1\n"
                 "0 . . | . . .\n",
                 false},
        RuleCase{"EmptyQueuedRowLeavesBackRowEmpty",
                 "0 . . | 1 . . | . . . | 2 2 2\n"
                 ". . .\n",
                 {0, 0, 1, 0},
                 "1 . . | . . . | 2 2 2\n"
                 "0 . . | . . .\n",
                 false},
        // Rack 1 is unfinished, so the full row of rack 2 is not reached.
        RuleCase{"LevelCheckStopsAtFirstUnfinishedRack",
                 "0 0 .\n"
                 "2 . .\n"
                 "1 1 1\n"
                 "0 . .\n",
                 {3, 0, 0, 2},
                 ". . . | . . .\n"
                 "2 . . | . . .\n"
                 "1 1 1 | . . .\n"
                 ". . . | . . .\n",
                 false},
        RuleCase{"LevelCheckClearsARowItReachesAndWins",
                 "0 0 .\n"
                 ". . .\n"
                 "1 1 1\n"
                 "0 . . | . . .\n",
                 {3, 0, 0, 2},
                 ". . . | . . .\n"
                 ". . . | . . .\n"
                 ". . . | . . .\n"
                 ". . . | . . .\n",
                 true},
        // The level check after the clear reaches rack 0 again, now holding its old back row.
        RuleCase{"RackClearsTwiceInACascade",
                 "0 0 . | 1 1 1\n"
                 "0 . .\n",
                 {1, 0, 0, 2},
                 ". . . | . . .\n"
                 ". . . | . . .\n",
                 true},
        RuleCase{"CascadeStopsWhereTheLevelCheckStops",
                 "0 0 . | 1 1 1 | 4 . .\n"
                 "0 . . | 2 . .\n",
                 {1, 0, 0, 2},
                 "4 . . | . . .\n"
                 "2 . . | . . .\n",
                 false},
        RuleCase{"MoveWithinOneRack", "0 1 . | 2 2 2\n", {0, 0, 0, 2}, ". 1 0 | 2 2 2\n", false},
        RuleCase{"SingleSlotRacksCascadeToAWin",
                 ". | 1\n"
                 "0\n",
                 {1, 0, 0, 0},
                 ". | .\n"
                 ". | .\n",
                 true}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// The last item of a rack may leave into a rack that it fills: the emptied source brings its
// back row forward at the landing, before the clear completes and its level check runs.
TEST(BoardStateTest, SourceBackRowComesForwardBeforeTheClearCompletes) {
  const BoardState after = Apply(Board("0 . . | 3 3 3\n"
                                       "0 0 .\n"),
                                 {0, 0, 1, 2});
  // Rack 0's back row came forward at the landing; the clear's level check then reaches it.
  EXPECT_EQ(FormatBoard(after),
            ". . . | . . .\n"
            ". . . | . . .\n");
  EXPECT_TRUE(IsWon(after));
}

TEST(BoardStateTest, ApplyLeavesItsInputUnchanged) {
  const BoardState before = Board("0 0 . | 1 1 1 | 2 2 2\n0 . .\n");
  const BoardState copy = before;
  const BoardState after = Apply(before, {1, 0, 0, 2});
  EXPECT_EQ(before, copy);
  EXPECT_NE(after, before);
}

TEST(BoardStateTest, IllegalMovesAndBadBoardsThrowAndNameTheProblem) {
  const BoardState board = Board("0 . .\n1 2 3\n");
  const Move illegal[] = {
      {0, 1, 0, 2},   // empty source
      {0, 0, 1, 0},   // filled target
      {0, 0, 2, 0},   // no such rack
      {0, 0, 0, 3},   // no such slot
      {-1, 0, 0, 1},  // negative rack
      {0, 1, 0, 1},   // an empty slot put back
  };
  for (const Move& move : illegal) {
    EXPECT_FALSE(IsLegal(board, move)) << ToString(move);
    EXPECT_THROW(Apply(board, move), std::invalid_argument) << ToString(move);
  }

  BoardState shortBack = board;
  shortBack.racks[1].back.pop_back();
  EXPECT_EQ(Validate(shortBack), "rack 1 back row: 2 cells for 3 slots");
  EXPECT_THROW(Apply(shortBack, {0, 0, 0, 1}), std::invalid_argument);
  BoardState badKind = board;
  badKind.racks[0].queue.push_back({0, -7, kEmpty});
  EXPECT_EQ(Validate(badKind),
            "rack 0 queued row 0: cell 1 holds -7, which is neither a kind nor empty");
}

TEST(BoardStateTest, LegalMovesAreEveryItemToEveryEmptyFrontSlotThenEachPutBack) {
  const BoardState board = Board("0 . | 5 5\n. 1\n");
  const std::vector<Move> expected = {{0, 0, 0, 1}, {0, 0, 1, 0}, {1, 1, 0, 1},
                                      {1, 1, 1, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}};
  EXPECT_EQ(LegalMoves(board), expected);
}

// Putting an item back on its own slot lands it there: a full row of one kind that no check
// had reached clears (and what it sets off follows); any other row stays as it was.
TEST(BoardStateTest, APutBackRunsTheLandingChecksOfItsRack) {
  const BoardState dealtFull = Board("1 1 1 | 2 2 2\n. . .\n");
  ASSERT_TRUE(IsLegal(dealtFull, {0, 1, 0, 1}));
  EXPECT_TRUE(IsWon(Apply(dealtFull, {0, 1, 0, 1}))) << "both rows clear, then the level is won";
  const BoardState mixed = Board("1 2 1 | 2 2 1\n. 2 .\n");
  EXPECT_EQ(Apply(mixed, {0, 0, 0, 0}), mixed);
}

std::map<Cell, int> KindCounts(const BoardState& state) {
  std::map<Cell, int> counts;
  auto add = [&counts](const Row& row) {
    for (Cell c : row)
      if (c != kEmpty) ++counts[c];
  };
  for (const Rack& rack : state.racks) {
    add(rack.front);
    add(rack.back);
    for (const Row& row : rack.queue) add(row);
  }
  return counts;
}

bool EveryRackFinished(const BoardState& state) {
  return std::all_of(state.racks.begin(), state.racks.end(), IsFinished);
}

// Random dealt boards played with random legal moves: goods only leave a whole row of one kind
// at a time, and the board is won exactly when every rack is finished.
TEST(BoardStateTest, RandomPlaysKeepGoodsInRowsAndWinOnlyWhenFinished) {
  std::mt19937 random(20240611);
  int wins = 0;
  for (int game = 0; game < 300; ++game) {
    const int racks = 2 + static_cast<int>(random() % 5);
    const int kinds = 1 + static_cast<int>(random() % 4);
    std::vector<RackLayout> layouts(racks, RackLayout{3, {}});
    for (RackLayout& layout : layouts) {
      const int rows = static_cast<int>(random() % 4);
      for (int r = 0; r < rows; ++r)
        layout.rows.push_back({random() % 3 != 0, random() % 3 != 0, random() % 3 != 0});
    }
    std::vector<Cell> goods;
    for (int k = 0; k < kinds; ++k) goods.insert(goods.end(), 3, k);
    std::shuffle(goods.begin(), goods.end(), random);
    BoardState state = Deal(layouts, goods);
    for (int step = 0; step < 200 && !IsWon(state); ++step) {
      const std::vector<Move> moves = LegalMoves(state);
      if (moves.empty()) break;
      const auto before = KindCounts(state);
      state = Apply(state, moves[random() % moves.size()]);
      for (const auto& [kind, count] : KindCounts(state)) {
        ASSERT_LE(count, before.at(kind));
        ASSERT_EQ((before.at(kind) - count) % 3, 0) << FormatBoard(state);
      }
      ASSERT_EQ(IsWon(state), EveryRackFinished(state)) << FormatBoard(state);
    }
    wins += IsWon(state) ? 1 : 0;
  }
  EXPECT_GT(wins, 0);  // the plays reach the win path, not only dead ends
}

}  // namespace
}  // namespace solver
