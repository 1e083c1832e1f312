// The board help on the live gameplay scene: hints that win when followed, the dead-end banner
// that speaks once and only when a dead end is proven, and undo back to the exact board.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/assist_dump.h"
#include "app/game_session.h"
#include "app/live_board.h"
#include "app/scenario.h"
#include "board/level_controller.h"
#include "content/assist/board_assist.h"
#include "content/scenes/game_scenes.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/testing/log_capture.h"
#include "progress/testing/fresh_progress.h"
#include "progress/player_pref_controller.h"
#include "solver/solver.h"

namespace app {
namespace {

using json = nlohmann::json;

// One gameplay scene on a level and seed, and a script runner on it.
class Game {
 public:
  // `shuffles` above 0: every booster unlocked, with that many shuffles in stock.
  Game(int level, std::uint64_t seed, solver::SolveLimits limits = assist::AnswerLimits(),
       int shuffles = 0) {
    engine::Random::Seed(seed);
    FreshProgress();
    PlayerPrefController::CurrentLevel(level - 1);
    if (shuffles > 0) {
      PlayerPrefController::SetLevel(9);
      PlayerPrefController::ShufflePower(shuffles);
    }
    content::AddGameScenes(engine_);
    engine_.LoadScene(content::kGameplayScene);
    help()->limits = limits;
  }

  assist::BoardAssist* help() { return Help(engine_); }
  LevelController& level() { return *LevelController::Instance; }
  engine::Engine& engine() { return engine_; }

  // Runs script lines; fails the test on an error. Returns the dumps they printed.
  std::vector<json> Run(const std::string& script) {
    const ScenarioParse parsed = ParseScenario("test", script);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    out_.str("");
    const std::string error = runner_.Run(parsed.commands);
    EXPECT_EQ(error, "");
    std::vector<json> dumps;
    std::istringstream lines(out_.str());
    for (std::string line; std::getline(lines, line);) dumps.push_back(json::parse(line));
    return dumps;
  }

  solver::BoardState Model() { return ReadBoard(level(), kinds_); }

  std::string Drag(const solver::Move& m) {
    return "drag-slot " + std::to_string(m.fromRack) + " " + std::to_string(m.fromSlot) + " " +
           std::to_string(m.toRack) + " " + std::to_string(m.toSlot) + "\nsettle\n";
  }

 private:
  engine::LogCapture log_;
  engine::Engine engine_;
  GameSession session_{engine_};
  std::ostringstream out_;
  ScenarioRunner runner_{session_, "test", out_};
  KindMap kinds_;
};

int GoodsOf(const solver::BoardState& state) {
  int n = 0;
  for (const solver::Rack& rack : state.racks) {
    for (solver::Cell c : rack.front) n += c != solver::kEmpty;
    for (solver::Cell c : rack.back) n += c != solver::kEmpty;
    for (const solver::Row& row : rack.queue)
      for (solver::Cell c : row) n += c != solver::kEmpty;
  }
  return n;
}

std::string ReadFile(const char* path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << path;
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The board as a dump shows it, without the frame, the time and what happened since the last.
json BoardOf(const json& dump) {
  return {{"racks", dump["racks"]}, {"goods", dump["goods"]}, {"selection", dump["selection"]}};
}

TEST(BoardAssist, AHintFollowedMoveAfterMoveFromAFreshDealWinsLevelTen) {
  Game game(10, 3);
  const std::vector<json> dumps = game.Run(ReadFile("app/scenarios/hint_wins_level_10.txt"));
  ASSERT_FALSE(dumps.empty());
  EXPECT_EQ(dumps.back()["won"], true);
  EXPECT_EQ(dumps.back()["assist"]["bannersShown"], 0) << "a winnable board is never called dead";
}

TEST(BoardAssist, TheHintAndItsShowingRepeatExactlyRunAfterRun) {
  auto run = [] {
    Game game(10, 5);
    std::vector<json> dumps = game.Run("settle\nbutton HintButton\nwait 0.05\ndump\nfollow-hint\ndump\n");
    return dumps;
  };
  const std::vector<json> first = run(), second = run();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_TRUE(first[0]["assist"]["hint"].is_string()) << first[0]["assist"];
  EXPECT_EQ(first, second) << "what the help shows does not hang on the worker's speed";
}

// An item tapped and tapped again rests a little above its slot, where the board puts it down:
// the board is at rest there, and a hint answers.
TEST(BoardAssist, AnItemPickedUpAndPutDownAgainLeavesTheBoardAtRestForAHint) {
  Game game(10, 3);
  std::vector<json> d = game.Run(
      "settle\ntap-item 0 0\nwait 0.5\ntap-item 0 0\nwait 0.5\nbutton HintButton\nwait 0.05\n"
      "dump\n");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_TRUE(d[0]["selection"].is_null()) << d[0]["selection"];
  EXPECT_TRUE(d[0]["assist"]["hint"].is_string()) << d[0]["assist"];
}

// A first hint is free; the next costs a rewarded advert, and one that is closed early or never
// fills gives no hint.
TEST(BoardAssist, AfterTheFreeHintEachHintCostsOneWatchedAdvert) {
  Game game(10, 3);
  game.Run("ads fill=1,latency=0.2,watch=1\nad-wait\nfollow-hint\n");
  EXPECT_EQ(PlayerPrefController::Store().GetInt(assist::BoardAssist::kFreeHintKey), 10);
  std::vector<json> d = game.Run("button HintButton\nwait 0.5\nad-close\nwait 1\ndump\n");
  EXPECT_TRUE(d.back()["assist"]["hint"].is_null()) << "closed early: no reward, no hint";
  d = game.Run("ad-wait\nbutton HintButton\nwait 0.2\nad-watch\nwait 0.5\ndump\n");
  EXPECT_TRUE(d.back()["assist"]["hint"].is_string()) << d.back()["assist"];
  d = game.Run("ads fill=0\nwait 5\nbutton HintButton\nwait 1\ndump\n");
  EXPECT_TRUE(d.back()["assist"]["hint"].is_null()) << "no advert filled";
}

// Random moves on the model until the solver proves no win is left, then the same moves on the
// live board: the banner comes once, and a further move in the same dead end brings no second.
TEST(BoardAssist, ABoardDrivenIntoAProvenDeadEndShowsTheBannerOnce) {
  Game game(1, 2);
  const std::vector<json> dumps = game.Run(ReadFile("app/scenarios/dead_end.txt"));
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0]["assist"]["banner"], false) << "not a dead end yet";
  EXPECT_EQ(dumps[1]["assist"]["banner"], true);
  EXPECT_EQ(dumps[1]["assist"]["bannersShown"], 1);
  EXPECT_EQ(solver::Solve(game.Model()).status, solver::SolveResult::NoWin);
  EXPECT_EQ(dumps[2]["assist"]["bannersShown"], 1) << "once per dead end";
  EXPECT_EQ(dumps[2]["assist"]["banner"], false) << "a move puts the word away";
}

// With the shuffle unlocked and in stock, the banner offers it in place of Retry, and taking it
// spends one shuffle and deals the goods again.
TEST(BoardAssist, TheBannerOffersTheShuffleWhileOneIsInStock) {
  Game game(1, 2, assist::AnswerLimits(), 2);
  const std::string deadEnd = "settle\ndrag-slot 0 2 1 1\nsettle\n";
  game.Run(deadEnd);
  ASSERT_TRUE(game.help()->bannerShown());
  EXPECT_TRUE(game.help()->bannerShuffle->activeSelf());
  EXPECT_FALSE(game.help()->bannerRetry->activeSelf());
  const std::vector<json> d = game.Run("button ShuffleOffer\nwait 1.5\nsettle\ndump\n");
  EXPECT_EQ(d.back()["stocks"]["shufflePower"], 1);
  EXPECT_EQ(d.back()["assist"]["banner"], false);
}

TEST(BoardAssist, ABoardTheBoundCannotSettleGetsNoWarningAndChargesNoHint) {
  solver::SolveLimits tiny = assist::AnswerLimits();
  tiny.maxNodes = 1;
  tiny.beamWidth = 0;
  Game game(30, 9, tiny);
  const std::vector<json> d = game.Run("settle\nbutton HintButton\nwait 1\ndump\n");
  EXPECT_EQ(d[0]["assist"]["banner"], false);
  EXPECT_TRUE(d[0]["assist"]["hint"].is_null());
  EXPECT_EQ(PlayerPrefController::Store().GetInt(assist::BoardAssist::kFreeHintKey), 0)
      << "the free hint is still there";
}

TEST(BoardAssist, UndoRestoresTheBoardsDumpExactlyExceptTheTime) {
  Game game(1, 4);
  const std::vector<json> d = game.Run(ReadFile("app/scenarios/undo.txt"));
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[1]["assist"]["canUndo"], true);
  EXPECT_NE(BoardOf(d[1]), BoardOf(d[0])) << "the move moved something";
  EXPECT_EQ(BoardOf(d[2]), BoardOf(d[0]));
  EXPECT_GT(d[2]["time"], d[1]["time"]);
  EXPECT_LT(d[2]["timer"]["timeRemaining"].get<double>(), d[1]["timer"]["timeRemaining"].get<double>())
      << "the countdown does not go back";
  EXPECT_EQ(d[2]["assist"]["canUndo"], false) << "one step back, then nothing to take back";
}

TEST(BoardAssist, AMoveThatClearsARowCannotBeUndone) {
  Game game(1, 4);
  game.Run("settle\n");
  // Play the solver's line until a move clears goods; the button is dimmed after it.
  for (int i = 0; i < 40; ++i) {
    const solver::BoardState before = game.Model();
    const solver::SolveResult plan = solver::Solve(before);
    ASSERT_EQ(plan.status, solver::SolveResult::Won);
    const solver::Move m = plan.moves.front();
    const solver::BoardState after = solver::Apply(before, m);
    const std::vector<json> d = game.Run(game.Drag(m) + "dump\n");
    if (after.won) break;
    if (GoodsOf(after) < GoodsOf(before) && !solver::IsPutBack(m)) {
      EXPECT_EQ(d.back()["assist"]["canUndo"], false) << solver::ToString(m);
      const solver::BoardState live = game.Model();
      game.Run("button UndoButton\nwait 1\n");
      EXPECT_EQ(game.Model(), live) << "the dimmed button does nothing";
      return;
    }
  }
  ADD_FAILURE() << "the line never cleared a row with a plain move";
}

}  // namespace
}  // namespace app
