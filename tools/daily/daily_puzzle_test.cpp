// The day's puzzle: the calendar it reads, the same board for the same date, weekends from the
// harder levels, and every board proven before it is dealt.
#include "tools/daily/daily_puzzle.h"

#include <gtest/gtest.h>

namespace daily {
namespace {

TEST(DailyPuzzle, DatesReadBackAndCountDaysAcrossMonthsYearsAndLeapDays) {
  struct Case {
    const char* text;
    long day;
    int weekday;
  };
  const Case cases[] = {{"1970-01-01", 0, 3},      {"2000-02-29", 11016, 1},
                        {"2026-12-25", 20812, 4},  {"2027-01-02", 20820, 5},
                        {"2028-03-01", 21244, 2}};
  for (const Case& c : cases) {
    std::string error;
    const auto date = ParseDate(c.text, error);
    ASSERT_TRUE(date) << c.text << ": " << error;
    EXPECT_EQ(ToString(*date), c.text);
    EXPECT_EQ(DayNumber(*date), c.day) << c.text;
    EXPECT_EQ(FromDayNumber(c.day), *date) << c.text;
    EXPECT_EQ(Weekday(*date), c.weekday) << c.text;
  }
}

TEST(DailyPuzzle, AWrongDateIsNamed) {
  for (const char* text : {"2026-02-29", "2026-13-01", "1969-12-31", "2026-1-01", "tomorrow"}) {
    std::string error;
    EXPECT_FALSE(ParseDate(text, error)) << text;
    EXPECT_NE(error.find(text), std::string::npos) << error;
  }
}

TEST(DailyPuzzle, TheSameDateGivesTheSameProvenBoardAndWeekendsTheHarderLevels) {
  std::string error;
  const Date friday = *ParseDate("2027-01-01", error), saturday = *ParseDate("2027-01-02", error);
  const DailyPuzzle a = MakeDailyPuzzle(friday), b = MakeDailyPuzzle(friday);
  ASSERT_EQ(a.error, "");
  EXPECT_EQ(a.board, b.board);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.proof.status, solver::SolveResult::Won);
  // The proof, played on the board, wins it.
  solver::BoardState board = a.board;
  for (const solver::Move& m : a.proof.moves) board = solver::Apply(board, m);
  EXPECT_TRUE(solver::IsWon(board));
  EXPECT_GE(a.level, kWeekdayLevels[0]);
  EXPECT_LE(a.level, kWeekdayLevels[1]);
  const DailyPuzzle weekend = MakeDailyPuzzle(saturday);
  ASSERT_EQ(weekend.error, "");
  EXPECT_GE(weekend.level, kWeekendLevels[0]);
  EXPECT_NE(weekend.board, a.board);
}

// The game deals a day's first deal (content/daily's DealSeed(date, 0)) without proving it; the
// proof must agree that it is the day's board, day after day.
TEST(DailyPuzzle, TheDealTheGamePlaysIsTheProvenOneForTwoMonths) {
  std::string error;
  const long first = DayNumber(*ParseDate("2027-01-01", error));
  for (long day = first; day < first + 60; ++day) {
    const DailyPuzzle p = MakeDailyPuzzle(FromDayNumber(day));
    EXPECT_EQ(p.error, "") << Summary(p);
    EXPECT_EQ(p.deal, 0) << Summary(p);
    EXPECT_EQ(p.seed, DealSeed(p.date, 0)) << Summary(p);
  }
}

}  // namespace
}  // namespace daily
