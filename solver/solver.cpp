// A beam play-out for a quick first win, then depth-first search with a transposition table
// and moves ordered towards clears to settle what the play-out could not.
#include "solver/solver.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "solver/mix.h"

namespace solver {
namespace {

// Mix(kind + 1) for the kinds boards use, worked out once: a board hash adds one per item.
constexpr int kMixedKinds = 256;
const std::array<std::uint64_t, kMixedKinds>& MixedKinds() {
  static const std::array<std::uint64_t, kMixedKinds> table = [] {
    std::array<std::uint64_t, kMixedKinds> t{};
    for (int c = 0; c < kMixedKinds; ++c) t[c] = Mix(static_cast<std::uint64_t>(c) + 1);
    return t;
  }();
  return table;
}

// Order-free: a sum of mixed kinds, empties left out (the slot count is fixed per rack).
std::uint64_t RowHash(const Row& row, const std::array<std::uint64_t, kMixedKinds>& mixed) {
  std::uint64_t sum = 0;
  for (Cell c : row)
    if (c != kEmpty) sum += c < kMixedKinds ? mixed[c] : Mix(static_cast<std::uint64_t>(c) + 1);
  return sum;
}

bool RowEmpty(const Row& row) {
  return std::all_of(row.begin(), row.end(), [](Cell c) { return c == kEmpty; });
}

bool FrontFullOfOneKind(const Row& front) {
  return !front.empty() && front[0] != kEmpty &&
         std::all_of(front.begin(), front.end(), [&front](Cell c) { return c == front[0]; });
}

bool FinishedLikeAnEarlierRack(const BoardState& state, int r) {
  const Rack& rack = state.racks[r];
  if (!IsFinished(rack)) return false;
  return std::any_of(state.racks.begin(), state.racks.begin() + r, [&rack](const Rack& earlier) {
    return earlier.Slots() == rack.Slots() && IsFinished(earlier);
  });
}

constexpr int kNarrowestBeam = 8;
constexpr int kNarrowestPurposefulBeam = 2;
constexpr int kWidestPurposefulBeam = 32;

// The states and the time a search may spend, shared by every pass of one Solve.
class Budget {
 public:
  Budget(long& nodes, const SolveLimits& limits) : nodes_(nodes), limits_(limits) {}

  // One more state, or false once the budget is spent.
  bool Spend() {
    if (spent_ || nodes_ >= limits_.maxNodes) return false;
    ++nodes_;
    if (nodes_ % kStatesPerClockLook == 0 && limits_.outOfTime && limits_.outOfTime())
      spent_ = true;
    return !spent_;
  }

 private:
  long& nodes_;
  const SolveLimits& limits_;
  bool spent_ = false;
};

// A win needs every rack's back row empty, and a back row only empties by coming forward, which
// brings the next queued row up behind it. So every item in front of a rack's first empty row
// (back row or queued) must come forward and be cleared, and a kind whose count there cannot be
// made of whole rows (of the racks' slot counts) can never all go. Items behind that empty row
// are never shown and do not count.
bool GoodsCanAllClear(const BoardState& state) {
  // Asked of every state a search makes: the scratch lists keep their storage between calls.
  thread_local std::vector<int> countsKept;
  thread_local std::vector<bool> rowSizesKept, sumsKept;
  std::vector<int>& counts = countsKept;
  std::vector<bool>& rowSizes = rowSizesKept;
  std::vector<bool>& sums = sumsKept;
  counts.clear();
  rowSizes.clear();
  auto add = [&counts](const Row& row) {
    for (Cell c : row) {
      if (c == kEmpty) continue;
      if (c >= static_cast<int>(counts.size())) counts.resize(c + 1, 0);
      ++counts[c];
    }
  };
  for (const Rack& rack : state.racks) {
    if (rack.Slots() >= static_cast<int>(rowSizes.size())) rowSizes.resize(rack.Slots() + 1);
    rowSizes[rack.Slots()] = true;
    add(rack.front);
    const Row* shown = &rack.back;
    add(*shown);
    for (const Row& row : rack.queue) {
      if (RowEmpty(*shown)) break;
      add(row);
      shown = &row;
    }
  }
  const int most = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
  sums.assign(most + 1, false);  // counts that whole rows make up
  sums[0] = true;
  for (int n = 1; n <= most; ++n)
    for (int size = 1; size < static_cast<int>(rowSizes.size()) && !sums[n]; ++size)
      sums[n] = rowSizes[size] && size <= n && sums[n - size];
  return std::all_of(counts.begin(), counts.end(), [&sums](int n) { return sums[n]; });
}

// One move per (source rack, kind, target rack): which of a row's equal items or empty slots
// is used makes no difference to any rule. Moves within a rack change nothing and are left out;
// so are put-backs, but on a full row of one kind that no check has reached, where one clears
// it (first: nothing is likelier to lead to the win).
std::vector<Move> DistinctMoves(const BoardState& state) {
  std::vector<Move> moves;
  const int racks = static_cast<int>(state.racks.size());
  for (int r = 0; r < racks; ++r)
    if (FrontFullOfOneKind(state.racks[r].front)) moves.push_back({r, 0, r, 0});
  // Finished racks of one slot count play alike (what is queued behind an empty back row never
  // comes forward), so only the first of them is a target.
  std::vector<int> firstEmpty(racks, -1);
  for (int r = 0; r < racks; ++r) {
    const Row& front = state.racks[r].front;
    const auto it = std::find(front.begin(), front.end(), kEmpty);
    if (it == front.end() || FinishedLikeAnEarlierRack(state, r)) continue;
    firstEmpty[r] = static_cast<int>(it - front.begin());
  }
  for (int fr = 0; fr < racks; ++fr) {
    const Row& from = state.racks[fr].front;
    for (int fs = 0; fs < static_cast<int>(from.size()); ++fs) {
      const auto before = from.begin() + fs;
      if (from[fs] == kEmpty || std::find(from.begin(), before, from[fs]) != before) continue;
      for (int tr = 0; tr < racks; ++tr)
        if (tr != fr && firstEmpty[tr] >= 0) moves.push_back({fr, fs, tr, firstEmpty[tr]});
    }
  }
  return moves;
}

// Higher is nearer a win: fewest goods left first; then fewest goods still behind the front
// rows (a back row comes forward only once its front row is empty, so uncovering them is the
// way on); then front rows that hold one kind (the more of it the better) over rows that mix
// kinds, and free front slots to move into.
int Promise(const BoardState& state) {
  constexpr int kPerGoods = 1000, kPerHidden = 20, kPerFreeSlot = 5, kOneKind = 4, kPerMix = 6;
  auto count = [](const Row& row) {
    return static_cast<int>(
        std::count_if(row.begin(), row.end(), [](Cell c) { return c != kEmpty; }));
  };
  int score = 0;
  for (const Rack& rack : state.racks) {
    int kinds = 0, most = 0;
    for (std::size_t i = 0; i < rack.front.size(); ++i) {
      const Cell c = rack.front[i];
      if (c == kEmpty ||
          std::find(rack.front.begin(), rack.front.begin() + i, c) != rack.front.begin() + i)
        continue;
      ++kinds;
      most = std::max(most, static_cast<int>(std::count(rack.front.begin(), rack.front.end(), c)));
    }
    score += kinds == 1 ? kOneKind * most * most : -kPerMix * std::max(0, kinds - 1);
    const int front = count(rack.front);
    int hidden = count(rack.back);
    for (const Row& row : rack.queue) hidden += count(row);
    score +=
        kPerFreeSlot * (rack.Slots() - front) - kPerGoods * (front + hidden) - kPerHidden * hidden;
  }
  return score;
}

int GoodsLeft(const BoardState& state) {
  int goods = 0;
  auto add = [&goods](const Row& row) {
    goods +=
        static_cast<int>(std::count_if(row.begin(), row.end(), [](Cell c) { return c != kEmpty; }));
  };
  for (const Rack& rack : state.racks) {
    add(rack.front);
    add(rack.back);
    for (const Row& row : rack.queue) add(row);
  }
  return goods;
}

// What a search bound limits: the length of the move list, or the moves made since goods last
// left the board. The second keeps a depth-first search from following promising-looking moves
// that never clear anything down chains of thousands of states.
enum class Measure { Moves, MovesSinceClear };

// One depth-first pass, bounded by `bound` (0: none) in `measure`. Children are played out when
// their parent is expanded, so they can be tried most promising first and a win one move away is
// taken at once; only their moves are kept, and played again on the way down, so the stack
// holds one board per level. An explicit stack, because without a bound the path can be as
// long as the number of states.
class Search {
 public:
  explicit Search(Budget& budget) : budget_(budget) {}

  enum Outcome { Found, Exhausted, Cut, OutOfNodes };

  Outcome Run(const BoardState& root, int bound, Measure measure, std::vector<Move>& path) {
    seen_.clear();
    stack_.clear();
    path.clear();
    cut_ = false;
    bound_ = bound;
    measure_ = measure;
    seen_[CanonicalHash(root)] = 0;
    if (Expand(root, 0, path) == Won) return Found;
    while (!stack_.empty()) {
      Frame& top = stack_.back();
      if (top.next == top.children.size()) {
        stack_.pop_back();
        if (!path.empty()) path.pop_back();
        continue;
      }
      const Child child = top.children[top.next++];
      if (!budget_.Spend()) return OutOfNodes;
      path.push_back(child.move);
      BoardState state = top.state;
      ApplyInPlace(state, child.move);
      const Expansion expansion = Expand(state, child.depth, path);
      if (expansion == Won) return Found;
      if (expansion == Leaf) path.pop_back();
    }
    return cut_ ? Cut : Exhausted;
  }

 private:
  struct Child {
    Move move;
    int depth = 0;  // in the pass's measure
    int promise = 0;
  };
  struct Frame {
    BoardState state;
    std::vector<Child> children;
    std::size_t next = 0;
  };

  enum Expansion { Pushed, Leaf, Won };

  // Pushes the frame of `state`, at `depth` in the pass's measure. Won when one of its moves
  // wins, with that move added to `path`; Leaf at the bound.
  Expansion Expand(const BoardState& state, int depth, std::vector<Move>& path) {
    const std::vector<Move> moves = DistinctMoves(state);
    if (bound_ > 0 && depth >= bound_) {
      cut_ = cut_ || !moves.empty();
      return Leaf;
    }
    const int goods = measure_ == Measure::MovesSinceClear ? GoodsLeft(state) : 0;
    Frame frame{state, {}};
    for (const Move& move : moves) {
      // Assigning into the one scratch board reuses its rows' storage: no allocation per child.
      BoardState& next = scratch_;
      next = state;
      ApplyInPlace(next, move);
      if (IsWon(next)) {
        path.push_back(move);
        return Won;
      }
      const bool cleared = measure_ == Measure::MovesSinceClear && GoodsLeft(next) < goods;
      const int childDepth = cleared ? 0 : depth + 1;
      if (!FirstVisit(CanonicalHash(next), childDepth) || !GoodsCanAllClear(next)) continue;
      frame.children.push_back({move, childDepth, Promise(next)});
    }
    std::stable_sort(frame.children.begin(), frame.children.end(),
                     [](const Child& a, const Child& b) { return a.promise > b.promise; });
    stack_.push_back(std::move(frame));
    return Pushed;
  }

  // Without a bound a state is worth exploring once; with one, again when reached at a smaller
  // depth, since more is then left under the bound.
  bool FirstVisit(std::uint64_t hash, int depth) {
    const auto [it, inserted] = seen_.try_emplace(hash, depth);
    if (inserted) return true;
    if (bound_ == 0 || it->second <= depth) return false;
    it->second = depth;
    return true;
  }

  Budget& budget_;
  int bound_ = 0;
  Measure measure_ = Measure::Moves;
  bool cut_ = false;
  std::vector<Frame> stack_;
  BoardState scratch_;
  std::unordered_map<std::uint64_t, int> seen_;  // canonical hash -> smallest depth reached at
};

}  // namespace

std::vector<Move> UsefulMoves(const BoardState& state) {
  return DistinctMoves(state);
}

bool IsDeadEnd(const BoardState& state) {
  return !IsWon(state) && (!GoodsCanAllClear(state) || DistinctMoves(state).empty());
}

std::uint64_t CanonicalHash(const BoardState& state) {
  const std::array<std::uint64_t, kMixedKinds>& mixed = MixedKinds();
  std::uint64_t h = Mix(state.won ? 1 : 0);
  for (const Rack& rack : state.racks) {
    h = Mix(h ^ RowHash(rack.front, mixed));
    h = Mix(h ^ RowHash(rack.back, mixed));
    h = Mix(h ^ (RowEmpty(rack.back) ? 0 : rack.queue.size()));
  }
  return h;
}

namespace {

// A win found depth-first follows the most promising moves wherever they lead and can run to
// hundreds of moves. Walking it from the start, every state jumps to the latest later state of
// the win that one move reaches, which keeps it a win and cuts out the detours.
// `move`, played on `original`, as the same move on `actual`: a board with the same goods in
// every row but maybe in other columns.
Move SameMoveOn(const BoardState& actual, const BoardState& original, const Move& move) {
  const Row& from = actual.racks[move.fromRack].front;
  const Row& to = actual.racks[move.toRack].front;
  const Cell kind = original.racks[move.fromRack].front[move.fromSlot];
  const int fromSlot = static_cast<int>(std::find(from.begin(), from.end(), kind) - from.begin());
  if (IsPutBack(move)) return {move.fromRack, fromSlot, move.toRack, fromSlot};
  return {move.fromRack, fromSlot, move.toRack,
          static_cast<int>(std::find(to.begin(), to.end(), kEmpty) - to.begin())};
}

std::vector<Move> Shortcut(const BoardState& start, const std::vector<Move>& moves) {
  std::vector<BoardState> states = {start};
  std::unordered_map<std::uint64_t, std::size_t> latest = {{CanonicalHash(start), 0}};
  for (const Move& move : moves) {
    states.push_back(states.back());
    ApplyInPlace(states.back(), move);
    latest[CanonicalHash(states.back())] = states.size() - 1;
  }
  // `current` holds the goods of states[i], though not always in the same columns.
  std::vector<Move> shorter;
  BoardState current = start;
  BoardState next;
  for (std::size_t i = 0; i < moves.size();) {
    std::size_t farthest = i + 1;
    Move jump = SameMoveOn(current, states[i], moves[i]);
    for (const Move& move : DistinctMoves(current)) {
      next = current;
      ApplyInPlace(next, move);
      const auto it = latest.find(CanonicalHash(next));
      if (it != latest.end() && it->second > farthest) {
        farthest = it->second;
        jump = move;
      }
    }
    shorter.push_back(jump);
    ApplyInPlace(current, jump);
    i = farthest;
  }
  return shorter;
}

}  // namespace

namespace {

// A move a player makes on purpose: one that clears a row by putting an item back, brings an
// item to a front row that holds its kind already, uses a finished rack, or takes the last item
// off a front row so the back row comes forward. The rest only park an item out of the way.
bool Purposeful(const BoardState& state, const Move& move) {
  if (IsPutBack(move)) return true;
  const Row& from = state.racks[move.fromRack].front;
  const Row& to = state.racks[move.toRack].front;
  const Cell kind = from[move.fromSlot];
  return std::find(to.begin(), to.end(), kind) != to.end() || RowEmpty(to) ||
         std::count(from.begin(), from.end(), kEmpty) + 1 == static_cast<long>(from.size());
}

// A play-out that keeps the `width` most promising states after every move, each state once: it
// finds a win on hard boards long before a depth-first search has backed out of its first wrong
// turns, and proves nothing when it finds none. It gives up once its best state has gone
// kStallMoves moves without a clear: by then it is only wandering. A purposeful play-out tries
// only purposeful moves, far fewer than all on a crowded board, so the same states go several
// times as far; nearly every deal is won without ever parking an item.
class Beam {
 public:
  Beam(Budget& budget, int width, bool purposeful)
      : budget_(budget), width_(width), purposeful_(purposeful) {}

  bool FindWin(const BoardState& root, std::vector<Move>& moves) {
    constexpr int kStallMoves = 40;
    std::vector<Entry> beam = {{root, -1}};
    std::unordered_set<std::uint64_t> seen = {CanonicalHash(root)};
    BoardState next;
    int fewestGoods = GoodsLeft(root), sinceClear = 0;
    while (!beam.empty() && sinceClear++ < kStallMoves) {
      candidates_.clear();
      for (std::size_t b = 0; b < beam.size(); ++b) {
        for (const Move& move : DistinctMoves(beam[b].state)) {
          if (purposeful_ && !Purposeful(beam[b].state, move)) continue;
          if (!budget_.Spend()) return false;
          next = beam[b].state;
          ApplyInPlace(next, move);
          if (IsWon(next)) {
            moves = PathTo(beam[b].step);
            moves.push_back(move);
            return true;
          }
          if (!seen.insert(CanonicalHash(next)).second || !GoodsCanAllClear(next)) continue;
          candidates_.push_back({b, move, Promise(next)});
        }
      }
      // Most promising first; of equals, the one found first, so every run keeps the same.
      std::stable_sort(
          candidates_.begin(), candidates_.end(),
          [](const Candidate& a, const Candidate& b) { return a.promise > b.promise; });
      if (candidates_.size() > static_cast<std::size_t>(width_)) candidates_.resize(width_);
      std::vector<Entry> kept;
      kept.reserve(candidates_.size());
      for (const Candidate& c : candidates_) {
        steps_.push_back({beam[c.entry].step, c.move});
        kept.push_back({beam[c.entry].state, static_cast<int>(steps_.size()) - 1});
        ApplyInPlace(kept.back().state, c.move);
      }
      beam = std::move(kept);
      if (!beam.empty() && GoodsLeft(beam.front().state) < fewestGoods) {
        fewestGoods = GoodsLeft(beam.front().state);
        sinceClear = 0;
      }
    }
    return false;
  }

 private:
  struct Entry {
    BoardState state;
    int step;  // into steps_: the move that reached it; -1 for the root
  };
  struct Step {
    int parent;
    Move move;
  };
  struct Candidate {
    std::size_t entry;
    Move move;
    int promise;
  };

  std::vector<Move> PathTo(int step) const {
    std::vector<Move> path;
    for (; step >= 0; step = steps_[step].parent) path.push_back(steps_[step].move);
    std::reverse(path.begin(), path.end());
    return path;
  }

  Budget& budget_;
  int width_;
  bool purposeful_;
  std::vector<Step> steps_;
  std::vector<Candidate> candidates_;
};

// The first win. A pass that allows only a few moves between clears backs off chains of moves
// that clear nothing, which the unbounded search, following its most promising moves, can walk
// for thousands of states; a pass that cuts nowhere has seen every reachable state. When it
// does cut without a win, an unbounded pass settles it.
Search::Outcome FirstWin(Search& search, const BoardState& state, std::vector<Move>& moves) {
  constexpr int kMovesBetweenClears = 6;  // the best of 2 to 12 on dealt 12-rack boards
  const Search::Outcome outcome =
      search.Run(state, kMovesBetweenClears, Measure::MovesSinceClear, moves);
  if (outcome != Search::Cut) return outcome;
  return search.Run(state, 0, Measure::Moves, moves);
}

}  // namespace

SolveResult Solve(const BoardState& state, SolveLimits limits) {
  if (const std::string error = Validate(state); !error.empty())
    throw std::invalid_argument("bad board: " + error);
  SolveResult result;
  if (IsWon(state)) {
    result.status = SolveResult::Won;
    return result;
  }
  if (!GoodsCanAllClear(state)) {
    result.status = SolveResult::NoWin;
    return result;
  }
  Budget budget(result.nodes, limits);
  Search search(budget);
  // Purposeful play-outs, from two states wide and twice as wide each time one stalls, win
  // nearly every dealt board in a few thousand states (the best of the schedules tried on the
  // shipped levels' first deals). Then play-outs over every move: each that stalls is tried again
  // four times as wide, up to the widest allowed.
  bool playedOut = false;
  for (int width = kNarrowestPurposefulBeam;
       width <= std::min(kWidestPurposefulBeam, limits.beamWidth) && !playedOut; width *= 2)
    playedOut = Beam(budget, width, true).FindWin(state, result.moves);
  for (int width = std::min(kNarrowestBeam, limits.beamWidth); width > 0 && !playedOut;
       width = width < limits.beamWidth ? std::min(width * 4, limits.beamWidth) : 0)
    playedOut = Beam(budget, width, false).FindWin(state, result.moves);
  if (!playedOut) {
    switch (FirstWin(search, state, result.moves)) {
      case Search::Found:
        break;
      case Search::Exhausted:
        result.status = SolveResult::NoWin;
        return result;
      case Search::Cut:
      case Search::OutOfNodes:
        result.moves.clear();
        return result;
    }
  }
  result.status = SolveResult::Won;
  result.moves = Shortcut(state, result.moves);
  // Each pass looks for a win one move shorter than the best in hand; a pass that finds none
  // proves the best is a shortest one. When the budget runs out first, the best in hand stands.
  auto tooLong = [&limits](std::size_t length) {
    return limits.maxDepth > 0 && static_cast<int>(length) > limits.maxDepth;
  };
  while (result.moves.size() > 1 && (limits.shortest || tooLong(result.moves.size()))) {
    std::vector<Move> shorter;
    const int bound = static_cast<int>(result.moves.size()) - 1;
    if (search.Run(state, bound, Measure::Moves, shorter) != Search::Found) break;
    result.moves = std::move(shorter);
  }
  if (tooLong(result.moves.size())) {
    result.status = SolveResult::Unknown;
    result.moves.clear();
  }
  return result;
}

double EstimatedSeconds(const std::vector<Move>& moves, double secondsPerMove) {
  return static_cast<double>(moves.size()) * secondsPerMove;
}

}  // namespace solver
