// A board as text, for the command-line solver and for writing test boards by hand.
//
// One rack a line, in rack order: its front row, then its back row, then its queued rows, next
// first, separated by '|'. A cell is a kind (a whole number, 0 or more) or '.' for no goods:
//
//   0 0 1 | 1 1 . | . 2 2
//
// A missing back row is empty. '#' starts a comment; blank lines are skipped.
#pragma once

#include <string>
#include <string_view>

#include "solver/board_state.h"

namespace solver {

// Reads `text` into `out`. Returns the first error, naming line, row and cell, or an empty
// string; `out` is left untouched on error.
std::string ParseBoard(std::string_view text, BoardState& out);

// The text ParseBoard reads back to the same racks (the won flag is not written).
std::string FormatBoard(const BoardState& state);

}  // namespace solver
