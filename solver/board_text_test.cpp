// Board text: what reads, what is refused and how the error names the place.
#include "solver/board_text.h"

#include <gtest/gtest.h>

namespace solver {
namespace {

TEST(BoardTextTest, ReadsRowsAndWritesThemBack) {
  BoardState state;
  ASSERT_EQ(ParseBoard("# a comment\n0 12 . | . 3 3 | 4 4 4 | . . 5\n\n  7 .  \n", state), "");
  ASSERT_EQ(state.racks.size(), 2u);
  const Rack& first = state.racks[0];
  EXPECT_EQ(first.front, (Row{0, 12, kEmpty}));
  EXPECT_EQ(first.back, (Row{kEmpty, 3, 3}));
  ASSERT_EQ(first.queue.size(), 2u);
  EXPECT_EQ(first.queue[1], (Row{kEmpty, kEmpty, 5}));
  EXPECT_EQ(state.racks[1].back, (Row{kEmpty, kEmpty}));  // a missing back row is empty

  BoardState again;
  ASSERT_EQ(ParseBoard(FormatBoard(state), again), "");
  EXPECT_EQ(again, state);
}

TEST(BoardTextTest, RefusesBadTextNamingLineRowAndCell) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"0 1 .\n0 x .\n",
       "line 2, row 0, cell 1: 'x' is neither a kind (a whole number, 0 or more) nor '.'"},
      {"0 -1 .\n",
       "line 1, row 0, cell 1: '-1' is neither a kind (a whole number, 0 or more) nor '.'"},
      {"0 1e3\n",
       "line 1, row 0, cell 1: '1e3' is neither a kind (a whole number, 0 or more) nor '.'"},
      {"0 1 . | 2 2\n", "line 1, row 1, 2 cells, the front row has 3"},
      {"0 1 . | 2 2 2 |\n", "line 1, row 2, no cells"},
      {"# nothing\n\n", "no racks: every line is blank or a comment"},
  };
  BoardState kept;
  ASSERT_EQ(ParseBoard("9 9 9\n", kept), "");
  for (const Case& c : cases) {
    BoardState state = kept;
    EXPECT_EQ(ParseBoard(c.text, state), c.error) << c.text;
    EXPECT_EQ(state, kept) << c.text;
  }
}

}  // namespace
}  // namespace solver
