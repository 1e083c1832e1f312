// A solver over the board model: finds a winning move list, proves that none exists, or says
// it ran out of its budget of states or time.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "solver/board_state.h"

namespace solver {

inline constexpr long kStatesPerClockLook = 1024;

struct SolveLimits {
  long maxNodes = 2'000'000;  // states expanded before the search gives up with Unknown
  int maxDepth = 0;           // longest winning move list returned; 0: no bound
  // After a first win, searches again for one a move shorter until none is left; when the
  // budget runs out on the way, the shortest win found so far is returned.
  bool shortest = false;
  // Asked every kStatesPerClockLook states; true ends the search as a spent node budget does. The
  // caller owns the clock (the solver reads none), so a search bounded only by nodes plays the
  // same on every machine.
  std::function<bool()> outOfTime = nullptr;
  // States kept per move, at most, in the play-outs that look for a first win before the
  // exhaustive search; 0 leaves them out.
  int beamWidth = 128;
};

struct SolveResult {
  // NoWin only when every reachable state was explored; a depth bound or the node budget that
  // cut the search gives Unknown.
  enum Status { Won, NoWin, Unknown } status = Unknown;
  std::vector<Move> moves;  // the winning moves, to play in order with Apply
  long nodes = 0;           // states expanded
};

// The moves that can play out differently: one per source rack, kind and target rack (which of
// equal items or free slots is used changes nothing), no move within a rack, and a put-back only
// where it clears a row; of finished racks with the same slot count, only the first is a target.
// Most promising first is not implied: in rack order.
std::vector<Move> UsefulMoves(const BoardState& state);

// Not won, and no win is left: no move at all, or some kind's goods can no longer leave in
// whole rows.
bool IsDeadEnd(const BoardState& state);

// Throws std::invalid_argument when `state` fails Validate.
SolveResult Solve(const BoardState& state, SolveLimits limits = {});

// Equal for states that play the same from here on: rows hold the same goods whatever their
// columns (columns never decide a rule), queues the same number of rows where a back row still
// holds goods (behind an empty one nothing comes forward again).
std::uint64_t CanonicalHash(const BoardState& state);

// A player's pace with some margin: a drag, its landing, and a look at the board.
inline constexpr double kSecondsPerMove = 2.5;

// How long a player takes to play `moves`, at `secondsPerMove` each.
double EstimatedSeconds(const std::vector<Move>& moves, double secondsPerMove = kSecondsPerMove);

}  // namespace solver
