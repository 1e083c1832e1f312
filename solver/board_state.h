// The rack board as plain data: moves as values and a pure function that plays one move and
// everything it sets off (landing checks, clears, back rows coming forward) to the settled state.
#pragma once

#include <string>
#include <vector>

namespace solver {

// A goods kind (0 or more), or kEmpty for a cell without goods.
using Cell = int;
inline constexpr Cell kEmpty = -1;

// One row of a rack, one cell per slot, column 0 first.
using Row = std::vector<Cell>;

struct Rack {
  Row front;  // the row the player reaches
  Row back;   // behind the front row, same number of cells
  // Dealt rows still waiting, the next one first. A vector, not a deque: boards are copied at
  // every search step, and an empty deque already costs two allocations.
  std::vector<Row> queue;

  int Slots() const { return static_cast<int>(front.size()); }
  bool operator==(const Rack&) const = default;
};

struct BoardState {
  std::vector<Rack> racks;  // in rack order: the order of the level check
  // A level-complete check has found every rack finished: the board started the win.
  bool won = false;

  bool operator==(const BoardState&) const = default;
};

// One drag of a front-row item onto an empty front slot, then waiting until all has settled.
// A move onto the item's own slot puts it back: nothing moves, but its landing checks its rack,
// which clears a full row of one kind that no check has reached yet (one dealt so, or one that
// came forward from the back row).
struct Move {
  int fromRack = 0;
  int fromSlot = 0;
  int toRack = 0;
  int toSlot = 0;

  bool operator==(const Move&) const = default;
};

// "rack R slot S -> rack T slot U".
std::string ToString(const Move& move);

// Empty when every rack's back row and queued rows have as many cells as its front row and
// every cell is a kind or kEmpty; otherwise names the first rack and row that is wrong.
std::string Validate(const BoardState& state);

bool IsLegal(const BoardState& state, const Move& move);

bool IsPutBack(const Move& move);

// The settled state after `move`. Throws std::invalid_argument for an illegal move or a state
// that fails Validate; `state` itself is never changed.
BoardState Apply(const BoardState& state, const Move& move);

// Every legal move, by source rack and slot, then target rack and slot; then every item put
// back on its own slot, in rack and slot order.
std::vector<Move> LegalMoves(const BoardState& state);

// Front and back rows are empty; the queue does not count (rows behind an empty back row are
// never shown).
bool IsFinished(const Rack& rack);

// The board started the win; always the same as every rack being finished once a move has been
// played (the last clear runs the level check that finds it).
bool IsWon(const BoardState& state);

// Plays `move` on `state` in place without checking it; for callers that checked it already.
void ApplyInPlace(BoardState& state, const Move& move);

}  // namespace solver
