// Depth-first search with a transposition table and moves ordered towards clears.
#include "solver/solver.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace solver {
namespace {

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// Order-free: a sum of mixed kinds, empties left out (the slot count is fixed per rack).
std::uint64_t RowHash(const Row& row) {
  std::uint64_t sum = 0;
  for (Cell c : row)
    if (c != kEmpty) sum += Mix(static_cast<std::uint64_t>(c) + 1);
  return sum;
}

struct ScoredMove {
  Move move;
  int score = 0;
};

int Count(const Row& row, Cell kind) {
  return static_cast<int>(std::count(row.begin(), row.end(), kind));
}

// Higher first: completing a row of one kind, emptying a front row (its back row comes
// forward), building on a row of one kind; mixing kinds and breaking up a row of one kind last.
int Score(const BoardState& state, const Move& move) {
  const Row& from = state.racks[move.fromRack].front;
  const Row& to = state.racks[move.toRack].front;
  const Cell kind = from[move.fromSlot];
  const int toSame = Count(to, kind);
  const int toOther = static_cast<int>(to.size()) - toSame - Count(to, kEmpty);
  const int fromSame = Count(from, kind) - 1;
  const int fromOther = static_cast<int>(from.size()) - fromSame - 1 - Count(from, kEmpty);
  int score = 0;
  if (toOther == 0 && toSame + 1 == static_cast<int>(to.size())) score += 1000;
  if (fromSame + fromOther == 0) score += 300;
  score += toOther == 0 ? 10 * (toSame + 1) : -20 * toOther;
  if (fromOther == 0 && fromSame > 0) score -= 50;
  return score;
}

// One move per (source rack, kind, target rack): which of a row's equal items or empty slots
// is used makes no difference to any rule. Moves within a rack change nothing and are left out.
std::vector<Move> OrderedMoves(const BoardState& state) {
  std::vector<ScoredMove> scored;
  const int racks = static_cast<int>(state.racks.size());
  std::vector<int> firstEmpty(racks, -1);
  for (int r = 0; r < racks; ++r) {
    const Row& front = state.racks[r].front;
    const auto it = std::find(front.begin(), front.end(), kEmpty);
    if (it != front.end()) firstEmpty[r] = static_cast<int>(it - front.begin());
  }
  for (int fr = 0; fr < racks; ++fr) {
    const Row& from = state.racks[fr].front;
    for (int fs = 0; fs < static_cast<int>(from.size()); ++fs) {
      if (from[fs] == kEmpty ||
          std::find(from.begin(), from.begin() + fs, from[fs]) != from.begin() + fs)
        continue;
      for (int tr = 0; tr < racks; ++tr) {
        if (tr == fr || firstEmpty[tr] < 0) continue;
        const Move move{fr, fs, tr, firstEmpty[tr]};
        scored.push_back({move, Score(state, move)});
      }
    }
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const ScoredMove& a, const ScoredMove& b) { return a.score > b.score; });
  std::vector<Move> moves;
  moves.reserve(scored.size());
  for (const ScoredMove& s : scored) moves.push_back(s.move);
  return moves;
}

// One depth-first pass, bounded by `bound` moves (0: none). An explicit stack, because without
// a bound the path can be as long as the number of states.
class Search {
 public:
  Search(long& nodes, long maxNodes) : nodes_(nodes), maxNodes_(maxNodes) {}

  enum Outcome { Found, Exhausted, Cut, OutOfNodes };

  Outcome Run(const BoardState& root, int bound, std::vector<Move>& path) {
    seen_.clear();
    bool cut = false;
    struct Frame {
      BoardState state;
      std::vector<Move> moves;
      std::size_t next = 0;
    };
    std::vector<Frame> stack;
    path.clear();
    seen_[CanonicalHash(root)] = 0;
    stack.push_back({root, OrderedMoves(root)});
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (top.next == top.moves.size()) {
        stack.pop_back();
        if (!path.empty()) path.pop_back();
        continue;
      }
      const Move move = top.moves[top.next++];
      BoardState child = top.state;
      ApplyInPlace(child, move);
      const int depth = static_cast<int>(stack.size());
      if (IsWon(child)) {
        path.push_back(move);
        return Found;
      }
      if (!FirstVisit(CanonicalHash(child), depth, bound)) continue;
      std::vector<Move> moves = OrderedMoves(child);
      if (bound > 0 && depth >= bound) {
        cut = cut || !moves.empty();
        continue;
      }
      if (nodes_ >= maxNodes_) return OutOfNodes;
      ++nodes_;
      path.push_back(move);
      stack.push_back({std::move(child), std::move(moves)});
    }
    return cut ? Cut : Exhausted;
  }

 private:
  // Without a bound a state is worth exploring once; with one, again when reached in fewer
  // moves, since more moves are then left under the bound.
  bool FirstVisit(std::uint64_t hash, int depth, int bound) {
    const auto [it, inserted] = seen_.try_emplace(hash, depth);
    if (inserted) return true;
    if (bound == 0 || it->second <= depth) return false;
    it->second = depth;
    return true;
  }

  long& nodes_;
  long maxNodes_;
  std::unordered_map<std::uint64_t, int> seen_;  // canonical hash -> fewest moves it was reached in
};

}  // namespace

std::uint64_t CanonicalHash(const BoardState& state) {
  std::uint64_t h = Mix(state.won ? 1 : 0);
  for (const Rack& rack : state.racks) {
    h = Mix(h ^ RowHash(rack.front));
    h = Mix(h ^ RowHash(rack.back));
    h = Mix(h ^ rack.queue.size());
  }
  return h;
}

SolveResult Solve(const BoardState& state, SolveLimits limits) {
  if (const std::string error = Validate(state); !error.empty())
    throw std::invalid_argument("bad board: " + error);
  SolveResult result;
  if (IsWon(state)) {
    result.status = SolveResult::Won;
    return result;
  }
  Search search(result.nodes, limits.maxNodes);
  const int firstBound = limits.shortest ? 1 : limits.maxDepth;
  for (int bound = firstBound;; ++bound) {
    switch (search.Run(state, bound, result.moves)) {
      case Search::Found:
        result.status = SolveResult::Won;
        return result;
      case Search::Exhausted:
        result.status = SolveResult::NoWin;
        result.moves.clear();
        return result;
      case Search::OutOfNodes:
        result.moves.clear();
        return result;
      case Search::Cut:
        if (!limits.shortest || (limits.maxDepth > 0 && bound >= limits.maxDepth)) {
          result.moves.clear();
          return result;
        }
        break;
    }
  }
}

double EstimatedSeconds(const std::vector<Move>& moves, double secondsPerMove) {
  return static_cast<double>(moves.size()) * secondsPerMove;
}

}  // namespace solver
