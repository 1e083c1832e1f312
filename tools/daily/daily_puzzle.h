// The day's puzzle: a shipped level's racks dealt from the date, the same for every player on
// that day, a harder level on weekends, and proven winnable in time before anyone plays it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "solver/board_state.h"
#include "solver/solver.h"

namespace daily {

struct Date {
  int year = 0, month = 0, day = 0;
  bool operator==(const Date&) const = default;
};

// "YYYY-MM-DD" of a day that exists (1970 to 9999), or nullopt with `error` naming what is wrong.
std::optional<Date> ParseDate(const std::string& text, std::string& error);
std::string ToString(const Date& date);
// Days since 1970-01-01, and back.
long DayNumber(const Date& date);
Date FromDayNumber(long days);
// 0 Monday ... 6 Sunday.
int Weekday(const Date& date);
bool IsWeekend(const Date& date);

// The levels a day's board is drawn from: weekdays the middle of the road, weekends its later,
// harder stretch.
inline constexpr int kWeekdayLevels[2] = {6, 15};
inline constexpr int kWeekendLevels[2] = {16, 25};
// Deals tried, one seed after the other, before a day is declared without a board.
inline constexpr int kMaxDeals = 8;

struct DailyPuzzle {
  Date date;
  int level = 0;           // the shipped level whose racks and countdown the board uses
  std::uint64_t seed = 0;  // the process generator's seed for the deal
  int deal = 0;            // which of the day's deals (0 first) was proven
  float levelTime = 0;
  solver::BoardState board;
  solver::SolveResult proof;  // Won, with the winning moves
  std::string error;          // empty when the day has its board
};

// Deterministic in the date alone. The first deal whose win the solver finds within the level's
// countdown (at a player's pace) is the day's board.
DailyPuzzle MakeDailyPuzzle(const Date& date, solver::SolveLimits limits = {});

// "2027-01-02 (Saturday): level 21, deal 1, seed 123, won in 31 moves, about 78 s of 300 s".
std::string Summary(const DailyPuzzle& puzzle);

}  // namespace daily
