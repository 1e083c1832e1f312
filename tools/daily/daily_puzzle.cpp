// Everything here is a function of the date: the date picks the level and the seeds, and the
// process generator, seeded so, deals the board as the game deals it.
#include "tools/daily/daily_puzzle.h"

#include <cstdio>

#include "board/goods_kinds.h"
#include "content/scenes/level_library.h"
#include "tools/level_deal.h"

namespace daily {

// Loads the level the date picks, then tries the day's deals in order and returns the first one
// the solver wins within the countdown. The puzzle is filled in as the loop goes, so after a
// failure it holds the last attempt's seed beside the error text. Callers must check the error
// before using the board or the proof.
DailyPuzzle MakeDailyPuzzle(const Date& date, solver::SolveLimits limits) {
  DailyPuzzle p;
  p.date = date;
  p.level = DailyLevel(date);
  const auto loaded =
      content::LevelLibrary::Embedded().LoadFirstGood(p.level, {kGoodsKindsOffered});
  if (!loaded) {
    p.error = "no shipped level loads";
    return p;
  }
  // The library may settle on another level than the one asked for, so the loaded number replaces
  // the date's.
  p.level = loaded->level;
  p.levelTime = loaded->desc.levelTime;
  for (p.deal = 0; p.deal < kMaxDeals; ++p.deal) {
    p.seed = DealSeed(date, p.deal);
    const LevelDeal dealt = DealLevel(loaded->desc, kGoodsKindsOffered, p.seed);
    // A deal the board rejects is passed over, and the next seed gets its turn.
    if (!dealt.error.empty()) continue;
    p.board = dealt.board;
    p.proof = solver::Solve(p.board, limits);
    if (p.proof.status == solver::SolveResult::Won &&
        solver::EstimatedSeconds(p.proof.moves) <= p.levelTime)
      return p;
  }
  p.error = "none of the day's " + std::to_string(kMaxDeals) + " deals was proven winnable in time";
  return p;
}

std::string Summary(const DailyPuzzle& p) {
  std::string line = ToString(p.date) + " (" + WeekdayName(p.date) + "): level " +
                     std::to_string(p.level) + ", deal " + std::to_string(p.deal) + ", seed " +
                     std::to_string(p.seed);
  if (!p.error.empty()) return line + ": " + p.error;
  char tail[96];
  std::snprintf(tail, sizeof tail, ", won in %zu moves, about %.0f s of %.0f s",
                p.proof.moves.size(), solver::EstimatedSeconds(p.proof.moves), double(p.levelTime));
  return line + tail;
}

}  // namespace daily
