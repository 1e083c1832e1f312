// The board's rules on plain data, step for step in the order the real board runs them.
#include "solver/board_state.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace solver {
namespace {

bool RowEmpty(const Row& row) {
  return std::all_of(row.begin(), row.end(), [](Cell c) { return c == kEmpty; });
}

// Every front slot filled with the kind of slot 0. A rack without slots has no row to clear.
bool FrontFullOfOneKind(const Rack& rack) {
  if (rack.front.empty() || rack.front[0] == kEmpty) return false;
  const Cell kind = rack.front[0];
  return std::all_of(rack.front.begin(), rack.front.end(), [kind](Cell c) { return c == kind; });
}

// One move's aftermath. The real board spreads it over 0.5 s of landing and 0.3 s per clear;
// here it runs to the end at once, clears completing in the order they started (they all last
// the same time).
class Settling {
 public:
  explicit Settling(BoardState& state) : state_(state) {}

  void Land(const Move& move) {
    // Put back on its own slot, the item stays; the landing's checks still run.
    if (!IsPutBack(move)) {
      Rack& from = state_.racks[move.fromRack];
      Rack& to = state_.racks[move.toRack];
      to.front[move.toSlot] = from.front[move.fromSlot];
      from.front[move.fromSlot] = kEmpty;
    }
    CheckRackFilled(move.toRack);
    CheckRackFilled(move.fromRack);
    // Clears started while one completes queue up behind it and complete in turn.
    while (completed_ < pending_.size()) CompleteClear(pending_[completed_++]);
  }

 private:
  // Only clears not yet completed count: a rack whose clear has completed may fill again from
  // its back row and clear once more in the same cascade.
  bool ClearUnderWay(int rack) const {
    return std::find(pending_.begin() + completed_, pending_.end(), rack) != pending_.end();
  }

  // A full row of one kind starts its clear and still counts as full, so the call goes on to
  // return false; a rack already clearing is not cleared twice.
  bool CheckRackFilled(int index) {
    Rack& rack = state_.racks[index];
    if (FrontFullOfOneKind(rack) && !ClearUnderWay(index)) pending_.push_back(index);
    if (RowEmpty(rack.front)) return SwapBackSlot(rack);
    return false;
  }

  // Runs only with an empty front row. An empty back row means the rack is finished, whatever
  // its queue still holds.
  static bool SwapBackSlot(Rack& rack) {
    if (RowEmpty(rack.back)) return true;
    for (std::size_t i = 0; i < rack.back.size(); ++i) {
      if (rack.back[i] == kEmpty) continue;
      rack.front[i] = rack.back[i];
      rack.back[i] = kEmpty;
    }
    if (!rack.queue.empty()) {
      rack.back = std::move(rack.queue.front());
      rack.queue.erase(rack.queue.begin());
    }
    return false;
  }

  void CompleteClear(int index) {
    Rack& rack = state_.racks[index];
    std::fill(rack.front.begin(), rack.front.end(), kEmpty);
    SwapBackSlot(rack);
    CheckLevelComplete();
  }

  void CheckLevelComplete() {
    for (std::size_t i = 0; i < state_.racks.size(); ++i)
      if (!CheckRackFilled(static_cast<int>(i))) return;
    state_.won = true;
  }

  BoardState& state_;
  std::vector<int> pending_;   // racks whose clear started, in that order
  std::size_t completed_ = 0;  // pending_[0, completed_) have completed
};

std::string RowError(std::size_t rack, const std::string& rowName, const Row& row,
                     std::size_t slots) {
  auto where = [&] { return "rack " + std::to_string(rack) + " " + rowName + ": "; };
  if (row.size() != slots)
    return where() + std::to_string(row.size()) + " cells for " + std::to_string(slots) + " slots";
  for (std::size_t i = 0; i < row.size(); ++i)
    if (row[i] < kEmpty)
      return where() + "cell " + std::to_string(i) + " holds " + std::to_string(row[i]) +
             ", which is neither a kind nor empty";
  return {};
}

}  // namespace

std::string ToString(const Move& move) {
  return "rack " + std::to_string(move.fromRack) + " slot " + std::to_string(move.fromSlot) +
         " -> rack " + std::to_string(move.toRack) + " slot " + std::to_string(move.toSlot);
}

std::string Validate(const BoardState& state) {
  for (std::size_t r = 0; r < state.racks.size(); ++r) {
    const Rack& rack = state.racks[r];
    const std::size_t slots = rack.front.size();
    std::string error = RowError(r, "front row", rack.front, slots);
    if (error.empty()) error = RowError(r, "back row", rack.back, slots);
    for (std::size_t q = 0; error.empty() && q < rack.queue.size(); ++q)
      if (rack.queue[q].size() != slots || std::any_of(rack.queue[q].begin(), rack.queue[q].end(),
                                                       [](Cell c) { return c < kEmpty; }))
        error = RowError(r, "queued row " + std::to_string(q), rack.queue[q], slots);
    if (!error.empty()) return error;
  }
  return {};
}

bool IsLegal(const BoardState& state, const Move& move) {
  const int racks = static_cast<int>(state.racks.size());
  if (move.fromRack < 0 || move.fromRack >= racks || move.toRack < 0 || move.toRack >= racks)
    return false;
  const Row& from = state.racks[move.fromRack].front;
  const Row& to = state.racks[move.toRack].front;
  if (move.fromSlot < 0 || move.fromSlot >= static_cast<int>(from.size())) return false;
  if (move.toSlot < 0 || move.toSlot >= static_cast<int>(to.size())) return false;
  return from[move.fromSlot] != kEmpty && (to[move.toSlot] == kEmpty || IsPutBack(move));
}

bool IsPutBack(const Move& move) {
  return move.fromRack == move.toRack && move.fromSlot == move.toSlot;
}

BoardState Apply(const BoardState& state, const Move& move) {
  if (const std::string error = Validate(state); !error.empty())
    throw std::invalid_argument("bad board: " + error);
  if (!IsLegal(state, move)) throw std::invalid_argument("illegal move: " + ToString(move));
  BoardState next = state;
  ApplyInPlace(next, move);
  return next;
}

void ApplyInPlace(BoardState& state, const Move& move) {
  Settling(state).Land(move);
}

std::vector<Move> LegalMoves(const BoardState& state) {
  std::vector<Move> moves;
  const int racks = static_cast<int>(state.racks.size());
  for (int fr = 0; fr < racks; ++fr) {
    const Row& from = state.racks[fr].front;
    for (int fs = 0; fs < static_cast<int>(from.size()); ++fs) {
      if (from[fs] == kEmpty) continue;
      for (int tr = 0; tr < racks; ++tr) {
        const Row& to = state.racks[tr].front;
        for (int ts = 0; ts < static_cast<int>(to.size()); ++ts)
          if (to[ts] == kEmpty) moves.push_back({fr, fs, tr, ts});
      }
    }
  }
  for (int r = 0; r < racks; ++r)
    for (int s = 0; s < static_cast<int>(state.racks[r].front.size()); ++s)
      if (state.racks[r].front[s] != kEmpty) moves.push_back({r, s, r, s});
  return moves;
}

bool IsFinished(const Rack& rack) {
  return RowEmpty(rack.front) && RowEmpty(rack.back);
}

bool IsWon(const BoardState& state) {
  return state.won;
}

}  // namespace solver
