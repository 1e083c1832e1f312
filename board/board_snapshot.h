// The live board as the solver's plain data: racks, rows and queued rows as kinds, and the win.
#pragma once

#include <map>

#include "solver/board_state.h"

class LevelController;

// Goods values as the solver's kinds (0 and up), numbered as they are first met, so one
// board keeps one numbering for as long as the map lives.
class KindMap {
 public:
  solver::Cell KindOf(int value);

 private:
  std::map<int, solver::Cell> kinds_;
};

// Racks in rack order; each rack's front and back slots, then the dealt rows still queued
// (from `rackSlotsNum` on), cut to the rack's slot count. `won` is whether the board has
// started the win.
solver::BoardState ReadBoard(const LevelController& level, KindMap& kinds);
