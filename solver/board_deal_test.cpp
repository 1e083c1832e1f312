// The deal onto plain data follows the level build: rack by rack, row by row, cell by cell.
#include "solver/board_deal.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "solver/board_text.h"

namespace solver {
namespace {

constexpr bool T = true;
constexpr bool F = false;

TEST(BoardDealTest, FillsTrueCellsInDealingOrderIntoFrontBackAndQueue) {
  const std::vector<RackLayout> layouts = {
      {3, {{T, F, T}, {F, T, F}, {T, T, T}, {F, F, T}}},
      {3, {{T, T, F}}},  // a front row only
      {3, {}},           // no rows: no goods at all
  };
  const BoardState state = Deal(layouts, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_EQ(FormatBoard(state),
            "0 . 1 | . 2 . | 3 4 5 | . . 6\n"
            "7 8 . | . . .\n"
            ". . . | . . .\n");
  EXPECT_FALSE(state.won);
}

TEST(BoardDealTest, GoodsRunningOutLeaveTheLastTrueCellsEmpty) {
  const BoardState state = Deal({{3, {{T, T, T}, {T, T, T}}}, {3, {{T, T, T}}}}, {0, 0, 0, 1});
  EXPECT_EQ(FormatBoard(state),
            "0 0 0 | 1 . .\n"
            ". . . | . . .\n");
}

// Cells beyond the slots take goods that never show, as on the board.
TEST(BoardDealTest, CellsBeyondTheSlotsUseUpGoods) {
  const BoardState state = Deal({{2, {{T, T, T}}}, {2, {{T, T}}}}, {0, 1, 2, 3, 4});
  EXPECT_EQ(FormatBoard(state),
            "0 1 | . .\n"
            "3 4 | . .\n");
}

TEST(BoardDealTest, RowShorterThanTheSlotsIsRefusedWithRackAndRow) {
  try {
    Deal({{3, {{T, T, T}}}, {3, {{T, T, T}, {T, T}}}}, {0, 0, 0});
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "rack 1 row 1: 2 cells for 3 slots");
  }
}

}  // namespace
}  // namespace solver
