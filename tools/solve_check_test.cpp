// The solve check on small boards whose answer is known: a one-move win, a board with no free
// slot, a countdown too short, a search budget too small, and a level the board refuses.
#include "tools/solve_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/level_deal.h"

namespace {

RackDesc Rack(float x, std::vector<std::vector<bool>> rows) {
  RackDesc rack;
  rack.position = {x, 0};
  rack.slots = 3;
  rack.layout.size = static_cast<int>(rows.size());
  rack.layout.rows.clear();
  for (auto& r : rows) rack.layout.rows.push_back({std::move(r)});
  return rack;
}

constexpr bool T = true, F = false;

// Three goods of one kind, two on one rack and one on the other: one move wins, whichever rack
// gets which layout.
LevelDesc OneMoveWin() {
  LevelDesc desc;
  desc.totalItems = 1;
  desc.racks = {Rack(-2, {{T, T, F}}), Rack(2, {{T, F, F}})};
  return desc;
}

// Every slot is filled and stays filled: no move can be played.
LevelDesc NoFreeSlot() {
  LevelDesc desc;
  desc.totalItems = 2;
  desc.racks = {Rack(0, {{T, T, T}, {T, T, T}})};
  return desc;
}

// Enough goods and racks that no search ends within a handful of states.
LevelDesc Crowded() {
  LevelDesc desc;
  desc.totalItems = 6;
  desc.racks = {Rack(-4, {{T, T, T}, {T, T, T}}), Rack(-1, {{T, T, F}, {T, T, T}}),
                Rack(2, {{T, F, T}, {T, T, T}}), Rack(5, {{F, F, F}, {T, T, F}})};
  return desc;
}

TEST(SolveCheck, AOneMoveLevelIsWinnableOnEverySeed) {
  const LevelVerdict v = CheckSolvable("one.json", OneMoveWin(), {});
  EXPECT_TRUE(v.ok);
  // Two useful moves on the deal, one of them the win; random play never loses it.
  EXPECT_EQ(v.line,
            "one.json: winnable, seeds 3/3, re-dealt 0/3 (0.0%), moves 1, about 3 s of 300 s, "
            "difficulty 0.2 "
            "(branching 2.0, dead ends 0%)");
  ASSERT_EQ(v.seeds.size(), 3u);
  for (const SeedVerdict& s : v.seeds) EXPECT_EQ(s.result.moves.size(), 1u);
}

// With no free slot only a deal whose front row is one kind can be won: the board deals again
// until it finds one, and the check counts the seeds that needed it.
TEST(SolveCheck, ADealWithNoWinIsDealtAgainUntilItHasOne) {
  const LevelVerdict v = CheckSolvable("full.json", NoFreeSlot(), {.seeds = 2});
  EXPECT_TRUE(v.ok) << v.line;
  EXPECT_EQ(v.redealt, 2);
  EXPECT_NE(v.line.find("full.json: winnable, seeds 2/2, re-dealt 2/2 (100.0%)"), std::string::npos)
      << v.line;
  for (const SeedVerdict& s : v.seeds) EXPECT_GE(s.redeals, 1);
  // A level may be held to a share of re-deals: every deal still won, the level fails.
  const LevelVerdict capped =
      CheckSolvable("full.json", NoFreeSlot(), {.seeds = 2, .maxRedealPercent = 5});
  EXPECT_FALSE(capped.ok);
  EXPECT_NE(capped.line.find("(100.0%)"), std::string::npos) << capped.line;
  EXPECT_NE(capped.line.find("; re-dealt more than 5.0%"), std::string::npos) << capped.line;
  // From the one random stream: a seed deals again the same way every time.
  const LevelDeal a = DealLevel(NoFreeSlot(), 12, 7), again = DealLevel(NoFreeSlot(), 12, 7);
  EXPECT_EQ(a.board, again.board);
  EXPECT_EQ(a.redeals, again.redeals);
}

// A row that can never fill: no deal has a win, and the board says so once it gives up.
TEST(SolveCheck, ALevelWithNoWinnableDealIsNamed) {
  LevelDesc desc;
  desc.totalItems = 1;
  desc.racks = {Rack(0, {{T, T, F}})};
  const LevelVerdict v = CheckSolvable("never.json", desc, {.seeds = 1});
  EXPECT_FALSE(v.ok);
  EXPECT_EQ(
      v.line,
      "never.json: did not deal, seeds 0/1, re-dealt 1/1 (100.0%); seed 1: the board did not "
      "deal: Level \"Level\": no winnable deal was found in 7 shuffles; dealing the last one");
}

TEST(SolveCheck, AWinLongerThanTheCountdownFails) {
  LevelDesc desc = OneMoveWin();
  desc.levelTime = 1.5f;
  const LevelVerdict v = CheckSolvable("short.json", desc, {.seeds = 1});
  EXPECT_FALSE(v.ok);
  EXPECT_EQ(
      v.line,
      "short.json: not winnable in time, seeds 1/1, re-dealt 0/1 (0.0%), moves 1, about 3 s of 2 "
      "s, difficulty 0.2 "
      "(branching 2.0, dead ends 0%); seed 1: the shortest win found takes 1 move, about 3 s "
      "of 2 s");
}

TEST(SolveCheck, ASearchOutOfBudgetIsAFailureOfItsOwn) {
  const LevelVerdict v = CheckSolvable("big.json", Crowded(), {.seeds = 1, .maxNodes = 3});
  EXPECT_FALSE(v.ok);
  EXPECT_EQ(
      v.line.rfind("big.json: unknown, seeds 0/1, re-dealt 0/1 (0.0%); seed 1: unknown: the search "
                   "gave up after ",
                   0),
      0u)
      << v.line;
  // With its full budget the same deal is settled.
  const LevelVerdict full = CheckSolvable("big.json", Crowded(), {.seeds = 1});
  EXPECT_NE(full.seeds[0].result.status, solver::SolveResult::Unknown) << full.line;
}

TEST(SolveCheck, ALevelTheBoardRefusesIsNamedWithTheBoardsError) {
  LevelDesc desc = OneMoveWin();
  desc.shuffleLayout = false;  // so the short row stays on rack 0
  desc.racks[0].layout.rows[0].row = {T, T};
  const LevelVerdict v = CheckSolvable("bad.json", desc, {.seeds = 1});
  EXPECT_FALSE(v.ok);
  EXPECT_EQ(
      v.line,
      "bad.json: did not deal, seeds 0/1, re-dealt 0/1 (0.0%); seed 1: the board did not deal: "
      "Level \"Level\": "
      "rack 0 row 0: has 2 cells but the rack has 3 slots");
}

TEST(LevelDeal, ASeedRepeatsItsDealAndAnotherSeedDealsAnew) {
  const LevelDesc desc = Crowded();
  const LevelDeal a = DealLevel(desc, 12, 5), again = DealLevel(desc, 12, 5);
  ASSERT_EQ(a.error, "");
  EXPECT_EQ(a.board, again.board);
  int goods = 0;
  for (const solver::Rack& r : a.board.racks) {
    for (solver::Cell c : r.front) goods += c != solver::kEmpty;
    for (solver::Cell c : r.back) goods += c != solver::kEmpty;
  }
  EXPECT_EQ(goods, 18) << "six kinds, a triple each";
  bool differs = false;
  for (std::uint64_t seed = 6; seed < 10 && !differs; ++seed)
    differs = DealLevel(desc, 12, seed).board != a.board;
  EXPECT_TRUE(differs);
}

}  // namespace
