// A board as the level build deals it: goods in dealing order poured into per-rack layouts.
#pragma once

#include <vector>

#include "solver/board_state.h"

namespace solver {

struct RackLayout {
  int slots = 0;                        // front slots; the back row has as many
  std::vector<std::vector<bool>> rows;  // the rows used over the level, front row first
};

// Deals `goods` (kinds, already in dealing order) rack by rack, row by row, cell by cell into
// the true cells, as the level build does: row 0 to the front, row 1 to the back, the rest to
// the queue. True cells left when the goods run out stay empty, goods left over are not dealt.
// Cells beyond a rack's slots take goods that are never shown. Throws std::invalid_argument
// naming the rack and row when a row is shorter than its rack's slots.
BoardState Deal(const std::vector<RackLayout>& layouts, const std::vector<Cell>& goods);

}  // namespace solver
