// The day's puzzle proven: the date's level and deals (content/daily, which the game plays) dealt
// on a headless engine, and the first deal the solver wins in time is the day's board.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/daily/daily_date.h"
#include "solver/board_state.h"
#include "solver/solver.h"

namespace daily {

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
