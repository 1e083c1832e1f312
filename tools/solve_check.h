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
  int seeds = 3;                   // deals per level, seeds 1 to `seeds`
  int playouts = 24;               // random play-outs per deal for the dead-end share
  int kinds = kGoodsKindsOffered;  // goods prototypes offered to the deal, as the game does
  long maxNodes = solver::SolveLimits{}.maxNodes;  // per deal
  // A level whose share of re-dealt seeds is above this fails: each re-deal is a proof the
  // player waited for.
  double maxRedealPercent = 100;
};

// How hard a deal plays, from the win the solver found and from random play.
struct DealDifficulty {
  double branching = 0;     // useful moves per board along the win, on average
  double deadEndShare = 0;  // random play-outs (uniform over useful moves) that lose the win
  // One figure that rises with all three: the win's length, its branching and its dead ends.
  double Figure(std::size_t winMoves) const;
};

struct SeedVerdict {
  std::uint64_t seed = 0;
  std::string dealError;  // the board did not deal; nothing was solved
  int redeals = 0;        // shuffles the board's proof threw away before this deal
  solver::SolveResult result;
  DealDifficulty difficulty;  // only for a won deal
};

struct LevelVerdict {
  std::vector<SeedVerdict> seeds;
  float levelTime = 0;
  // Every seed dealt, was won, and its moves fit in the level's countdown.
  bool ok = false;
  double difficulty = 0;  // the mean figure over the won seeds
  int redealt = 0;        // seeds whose first shuffle the board's proof threw away
  // "FILE: winnable, seeds 3/3, moves 24-31, about 78 s of 300 s, difficulty 14.2 (branching
  // 9.3, dead ends 41%)", then for each seed that failed "; seed S: why".
  std::string line;
};

LevelVerdict CheckSolvable(const std::string& file, const LevelDesc& desc,
                           const SolveCheckSettings& settings);
