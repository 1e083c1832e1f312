// The level flow as a tester's script plays it: the board's moves as drag-slot lines (from the
// solver, for the deal in play), the panels' real buttons, and the store read back from dumps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/game_session.h"
#include "app/live_board.h"
#include "app/scenario.h"
#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_slot.h"
#include "content/scenes/game_scenes.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "solver/solver.h"

namespace app {
namespace {

using nlohmann::json;

class LevelFlowScenario : public ::testing::Test {
 protected:
  // The script's top lines (pref, flag), then the scene starts as the app starts it.
  void Start(const std::string& setup) {
    engine::Random::Seed(5);
    content::AddGameScenes(engine);
    ASSERT_EQ(runner.RunSetup(Parse(setup)), Parse(setup).size());
    engine.LoadScene(content::kGameplayScene);
    Run("wait 1.5\n");
  }
  static std::vector<ScenarioCommand> Parse(const std::string& text) {
    ScenarioParse parsed = ParseScenario("flow.txt", text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.commands;
  }
  void Run(const std::string& text) { ASSERT_EQ(runner.Run(Parse(text)), "") << text; }
  // Runs the script and reads the dump it ends with.
  json RunAndDump(const std::string& text) {
    out.str("");
    Run(text + "dump\n");
    std::string line, last;
    std::istringstream lines(out.str());
    while (std::getline(lines, line))
      if (!line.empty() && line.front() == '{') last = line;
    return last.empty() ? json() : json::parse(last);
  }

  // The moves that win the board in play, one drag-slot line each with time to land and clear.
  std::string WinningMoves() {
    const LevelController* level = LevelController::Instance.get();
    if (!level) return {};
    KindMap kinds;
    const solver::SolveResult result = solver::Solve(
        ReadBoard(*level, kinds), {.maxNodes = 400'000, .maxDepth = 0, .shortest = false});
    EXPECT_EQ(result.status, solver::SolveResult::Won);
    std::string script;
    for (const solver::Move& m : result.moves)
      script += "drag-slot " + std::to_string(m.fromRack) + " " + std::to_string(m.fromSlot) + " " +
                std::to_string(m.toRack) + " " + std::to_string(m.toSlot) + "\nwait 1\n";
    return script;
  }
  // A tap on a front goods item and another on it: the first touch, no move.
  std::string FirstTouch() {
    const LevelController* level = LevelController::Instance.get();
    for (std::size_t r = 0; level && r < level->rackControllers.size(); ++r)
      for (int s = 0; s < 3; ++s)
        if (const RackSlot* slot = FrontSlot(*level, int(r), s); slot && slot->item) {
          const std::string at = std::to_string(r) + " " + std::to_string(s);
          return "tap-item " + at + "\ntap-item " + at + "\n";
        }
    ADD_FAILURE() << "no goods on the front rows";
    return {};
  }

  engine::Engine engine;
  GameSession session{engine};
  std::ostringstream out;
  ScenarioRunner runner{session, "flow.txt", out};
};

TEST_F(LevelFlowScenario, WinsLevelsOneTwoAndThreeInARowThroughTheWinPanel) {
  Start("pref playerCoins 20\n");
  int coins = 20;
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const json won = RunAndDump(WinningMoves() + "wait 6\n");
    EXPECT_TRUE(won["panels"]["win"].get<bool>());
    EXPECT_EQ(won["coins"], coins) << "paid only from the win panel";
    const json next = RunAndDump("button NextButton\nwait 3\n");
    EXPECT_GE(next["coins"].get<int>(), coins + 20);
    EXPECT_LE(next["coins"].get<int>(), coins + 24);
    EXPECT_EQ(next["currentLevel"], level);
    EXPECT_EQ(next["playerLevels"], level);
    EXPECT_FALSE(next["panels"]["win"].get<bool>());
    EXPECT_EQ(next["timer"]["timerIsRunning"], false) << "the next level waits for its first touch";
    coins = next["coins"].get<int>();
  }
}

TEST_F(LevelFlowScenario, TimesOutGivesUpContinuesForCoinsAndWins) {
  Start("pref playerCoins 30\nflag isStarBoosterLvl\n");
  const json timedOut = RunAndDump(FirstTouch() + "wait 301\n");
  EXPECT_TRUE(timedOut["panels"]["timer"].get<bool>());
  EXPECT_EQ(timedOut["timer"]["caption"], "00:00");
  const json lost = RunAndDump("button GiveUpButton\nwait 1.5\n");
  EXPECT_TRUE(lost["panels"]["lose"].get<bool>());
  EXPECT_FALSE(lost["panels"]["timer"].get<bool>());
  const json continued = RunAndDump("button ContinueCoinsButton\nwait 1\n");
  EXPECT_EQ(continued["coins"], 0);
  EXPECT_FALSE(continued["panels"]["lose"].get<bool>());
  EXPECT_EQ(continued["timer"]["timerIsRunning"], true);
  EXPECT_EQ(continued["timer"]["caption"], "00:29");
  const json won = RunAndDump(WinningMoves() + "wait 6\nbutton NextButton\nwait 3\n");
  EXPECT_GE(won["coins"].get<int>(), 20);
  EXPECT_LE(won["coins"].get<int>(), 24);
  EXPECT_EQ(won["currentLevel"], 1);
}

}  // namespace
}  // namespace app
