// A level dealt as the game deals it: the real board built on a headless engine, read back as
// the solver's model.
#pragma once

#include <cstdint>
#include <string>

#include "board/level_file.h"
#include "solver/board_state.h"

struct LevelDeal {
  solver::BoardState board;
  std::string error;  // empty when the level dealt; else what the board reported
  int redeals = 0;    // shuffles the board's own proof threw away before this deal
};

// Builds `desc` with `kinds` plain goods prototypes (values 0 to kinds - 1, shuffled before the
// level picks its kinds, as the gameplay scene does) after seeding the process's generator with
// `seed`, lets the racks start, and reads the board.
LevelDeal DealLevel(const LevelDesc& desc, int kinds, std::uint64_t seed);
