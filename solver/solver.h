// A depth-first solver over the board model: finds a winning move list, proves that none
// exists, or says it ran out of its node budget.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/board_state.h"

namespace solver {

struct SolveLimits {
  long maxNodes = 2'000'000;  // states expanded before the search gives up with Unknown
  int maxDepth = 0;           // longest winning move list returned; 0: no bound
  // After a first win, searches again for one a move shorter until none is left; when the node
  // budget runs out on the way, the shortest win found so far is returned.
  bool shortest = false;
};

struct SolveResult {
  // NoWin only when every reachable state was explored; a depth bound or the node budget that
  // cut the search gives Unknown.
  enum Status { Won, NoWin, Unknown } status = Unknown;
  std::vector<Move> moves;  // the winning moves, to play in order with Apply
  long nodes = 0;           // states expanded
};

// Throws std::invalid_argument when `state` fails Validate.
SolveResult Solve(const BoardState& state, SolveLimits limits = {});

// Equal for states that play the same from here on: rows hold the same goods whatever their
// columns (columns never decide a rule), queues the same number of rows.
std::uint64_t CanonicalHash(const BoardState& state);

inline constexpr double kSecondsPerMove = 2.0;

// How long a player takes to play `moves`, at `secondsPerMove` each.
double EstimatedSeconds(const std::vector<Move>& moves, double secondsPerMove = kSecondsPerMove);

}  // namespace solver
