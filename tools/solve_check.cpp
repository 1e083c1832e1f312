// Dealing, solving and judging one level over several seeds.
#include "tools/solve_check.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/random.h"
#include "tools/level_deal.h"

namespace {

// Judges a level by dealing it with seeds 1 to N, solving each board and measuring how hard each
// win is. SolveSeed does the work for one seed and returns a verdict; CheckSolvable then totals
// the verdicts into one report line and a pass flag. The random playouts draw from the same
// generator the deal seeded, so they must come after the deal, and their draws follow from the
// seed. A seed that cannot be dealt or solved becomes part of the report and does not stop the
// others.
std::string Seconds(double s) {
  return std::to_string(static_cast<long>(std::lround(s))) + " s";
}

std::string Moves(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " move" : " moves");
}

// The deal error is checked first because a seed that did not deal has no real solver result.
bool Won(const SeedVerdict& v) {
  return v.dealError.empty() && v.result.status == solver::SolveResult::Won;
}

double EstimateOf(const SeedVerdict& v) {
  return solver::EstimatedSeconds(v.result.moves);
}

// Why this seed fails the level, or "" when it passes.
std::string Failure(const SeedVerdict& v, float levelTime) {
  if (!v.dealError.empty()) return "the board did not deal: " + v.dealError;
  switch (v.result.status) {
    case solver::SolveResult::NoWin:
      return "no win exists";
    case solver::SolveResult::Unknown:
      return "unknown: the search gave up after " + std::to_string(v.result.nodes) +
             " states without a win";
    case solver::SolveResult::Won:
      break;
  }
  if (EstimateOf(v) > levelTime)
    return "the shortest win found takes " + Moves(v.result.moves.size()) + ", about " +
           Seconds(EstimateOf(v)) + " of " + Seconds(levelTime);
  return {};
}

// The worst failure names the level: a seed with no win, then one the search could not
// settle, then one too slow.
std::string Verdict(const std::vector<SeedVerdict>& seeds, float levelTime) {
  // The order of the tests is the ranking: one seed without a win outweighs any number of slow
  // ones. By the last test, each seed has dealt and been won, so each has moves to estimate.
  auto any = [&](auto test) { return std::any_of(seeds.begin(), seeds.end(), test); };
  if (any([](const SeedVerdict& v) { return !v.dealError.empty(); })) return "did not deal";
  if (any([](const SeedVerdict& v) { return v.result.status == solver::SolveResult::NoWin; }))
    return "not winnable";
  if (any([](const SeedVerdict& v) { return v.result.status == solver::SolveResult::Unknown; }))
    return "unknown";
  if (any([&](const SeedVerdict& v) { return EstimateOf(v) > levelTime; }))
    return "not winnable in time";
  return "winnable";
}

// A random player: uniform over the useful moves until the win, a dead end, or so many moves
// that it is only wandering. Draws from the process's one generator, seeded by the deal.
bool PlayOutDeadEnds(solver::BoardState state) {
  constexpr int kLongest = 300;
  for (int move = 0; move < kLongest; ++move) {
    if (solver::IsWon(state)) return false;
    if (solver::IsDeadEnd(state)) return true;
    const std::vector<solver::Move> moves = solver::UsefulMoves(state);
    solver::ApplyInPlace(state, moves[engine::Random::Range(0, static_cast<int>(moves.size()))]);
  }
  return false;
}

// Branching is the mean number of useful moves met along the winning line: 4, 6 and 2 choices over
// three moves give 4. The dead-end share comes from the random playouts: 5 of 20 give 0.25.
DealDifficulty Measure(const solver::BoardState& deal, const std::vector<solver::Move>& win,
                       int playouts) {
  DealDifficulty d;
  solver::BoardState state = deal;
  for (const solver::Move& move : win) {
    d.branching += static_cast<double>(solver::UsefulMoves(state).size());
    solver::ApplyInPlace(state, move);
  }
  // A board that is already won has no moves, and its branching stays 0.
  if (!win.empty()) d.branching /= static_cast<double>(win.size());
  int deadEnds = 0;
  for (int i = 0; i < playouts; ++i) deadEnds += PlayOutDeadEnds(deal) ? 1 : 0;
  d.deadEndShare = playouts > 0 ? double(deadEnds) / playouts : 0;
  return d;
}

// Rounds to tenths and prints with integers: 3.46 becomes 35 tenths, "3.5". Meant for values of 0
// or more.
std::string OneDecimal(double x) {
  const long tenths = std::lround(x * 10);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

SeedVerdict SolveSeed(const LevelDesc& desc, int kinds, std::uint64_t seed, long maxNodes,
                      float levelTime, int playouts) {
  SeedVerdict v;
  v.seed = seed;
  const LevelDeal deal = DealLevel(desc, kinds, seed);
  v.redeals = deal.redeals;
  if (!deal.error.empty()) {
    v.dealError = deal.error;
    return v;
  }
  try {
    // The first win, shortened where it wanders; only a win too long for the countdown is
    // worth the far dearer search for the shortest one.
    v.result = solver::Solve(deal.board, {.maxNodes = maxNodes, .maxDepth = 0, .shortest = false});
    if (v.result.status == solver::SolveResult::Won && EstimateOf(v) > levelTime) {
      solver::SolveResult shortest =
          solver::Solve(deal.board, {.maxNodes = maxNodes, .maxDepth = 0, .shortest = true});
      // The second search has the same node limit and may give up. The first win then stands, so a
      // seed already won is not turned into an unknown one.
      if (shortest.status == solver::SolveResult::Won &&
          shortest.moves.size() < v.result.moves.size())
        v.result = std::move(shortest);
    }
    if (v.result.status == solver::SolveResult::Won)
      v.difficulty = Measure(deal.board, v.result.moves, playouts);
  } catch (const std::invalid_argument& e) {
    // A board the solver refuses is reported like one that did not deal, with the solver's message
    // as the reason.
    v.dealError = e.what();
  }
  return v;
}

}  // namespace

double DealDifficulty::Figure(std::size_t winMoves) const {
  // Grows with the win's length, the choices per move and the risk of getting stuck. A win of 30
  // moves with branching 3 and half the playouts stuck gives 30 * 2 * 1.5 / 10 = 9. With branching
  // 0 the figure is 0.
  return static_cast<double>(winMoves) * std::log2(1 + branching) * (1 + deadEndShare) / 10;
}

LevelVerdict CheckSolvable(const std::string& file, const LevelDesc& desc,
                           const SolveCheckSettings& settings) {
  LevelVerdict verdict;
  verdict.levelTime = desc.levelTime;
  // Offers at least as many prototypes as the level has kinds: a setting of 10 and a level of 12
  // give 12.
  const int kinds = std::max(settings.kinds, desc.totalItems);
  for (int s = 1; s <= settings.seeds; ++s)
    verdict.seeds.push_back(SolveSeed(desc, kinds, static_cast<std::uint64_t>(s), settings.maxNodes,
                                      desc.levelTime, settings.playouts));

  std::size_t wins = 0, fewest = 0, most = 0;
  double branching = 0, deadEnds = 0;
  for (const SeedVerdict& v : verdict.seeds) {
    // Failed seeds stay out of the move range and the averages, so the difficulty describes the
    // won deals alone.
    if (!Won(v)) continue;
    const std::size_t n = v.result.moves.size();
    fewest = wins == 0 ? n : std::min(fewest, n);
    most = std::max(most, n);
    verdict.difficulty += v.difficulty.Figure(n);
    branching += v.difficulty.branching;
    deadEnds += v.difficulty.deadEndShare;
    ++wins;
  }
  // Counts seeds, not shuffles: a seed re-dealt three times adds 1. Seeds that failed count here
  // as well.
  for (const SeedVerdict& v : verdict.seeds) verdict.redealt += v.redeals > 0 ? 1 : 0;
  const double redealPercent =
      verdict.seeds.empty() ? 0 : 100.0 * verdict.redealt / double(verdict.seeds.size());
  verdict.line = file + ": " + Verdict(verdict.seeds, desc.levelTime) + ", seeds " +
                 std::to_string(wins) + "/" + std::to_string(verdict.seeds.size());
  verdict.line += ", re-dealt " + std::to_string(verdict.redealt) + "/" +
                  std::to_string(verdict.seeds.size()) + " (" + OneDecimal(redealPercent) + "%)";
  if (wins > 0) {
    verdict.line += ", moves " + std::to_string(fewest);
    if (most != fewest) verdict.line += "-" + std::to_string(most);
    // The time shown is for the longest of the wins, the one nearest to the countdown.
    verdict.line += ", about " + Seconds(double(most) * solver::kSecondsPerMove) + " of " +
                    Seconds(desc.levelTime);
    const double n = static_cast<double>(wins);
    verdict.difficulty /= n;
    verdict.line += ", difficulty " + OneDecimal(verdict.difficulty) + " (branching " +
                    OneDecimal(branching / n) + ", dead ends " +
                    std::to_string(std::lround(100 * deadEnds / n)) + "%)";
  }
  // With no seeds nothing was proven, so the level does not pass.
  verdict.ok = !verdict.seeds.empty();
  // A share equal to the limit still passes.
  if (redealPercent > settings.maxRedealPercent) {
    verdict.ok = false;
    verdict.line += "; re-dealt more than " + OneDecimal(settings.maxRedealPercent) + "%";
  }
  // One failing seed fails the level, and each failing seed adds its own reason to the line.
  for (const SeedVerdict& v : verdict.seeds) {
    const std::string why = Failure(v, desc.levelTime);
    if (why.empty()) continue;
    verdict.ok = false;
    verdict.line += "; seed " + std::to_string(v.seed) + ": " + why;
  }
  return verdict;
}
