// Whether a level can be won in time: dealt for a few seeds as the game deals it, each deal
// solved, one line of verdict per level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/goods_kinds.h"
#include "board/level_file.h"
#include "solver/solver.h"

struct SolveCheckSettings {
  int seeds = 3;   // deals per level, seeds 1 to `seeds`
  int kinds = kGoodsKindsOffered;  // goods prototypes offered to the deal, as the game does
  long maxNodes = solver::SolveLimits{}.maxNodes;  // per deal
};

struct SeedVerdict {
  std::uint64_t seed = 0;
  std::string dealError;  // the board did not deal; nothing was solved
  solver::SolveResult result;
};

struct LevelVerdict {
  std::vector<SeedVerdict> seeds;
  float levelTime = 0;
  // Every seed dealt, was won, and its moves fit in the level's countdown.
  bool ok = false;
  // "FILE: winnable, seeds 3/3, moves 24-31, about 62 s of 300 s", then for each seed that
  // failed "; seed S: why".
  std::string line;
};

LevelVerdict CheckSolvable(const std::string& file, const LevelDesc& desc,
                           const SolveCheckSettings& settings);
