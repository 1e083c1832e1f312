// The app's drivers on the real gameplay scene: a scripted drag and its dump, autoplay winning
// a level through the pointer, and a recorded run that replays to the same final dump.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/app_runner.h"
#include "app/game_session.h"
#include "app/live_board.h"
#include "app/scenario.h"
#include "app/test_content.h"
#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_slot.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "progress/testing/fresh_progress.h"
#include "solver/board_state.h"

namespace app {
namespace {

using nlohmann::json;

// Names the file after the process and the running test, so it may be called only inside a test.
// The same name asked for twice in one test gives the same path, which lets two runs share a data
// folder.
std::string TempPath(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id too: other checkouts on the machine run the same tests in the same /tmp.
  return ::testing::TempDir() + "appgame_" + std::to_string(::getpid()) + "_" + info->name() + "_" +
         name;
}

void WriteText(const std::string& path, const std::string& text) {
  // The stream is a temporary that closes at the end of the statement, so the text is written out
  // before Main reads it. An existing file is replaced.
  std::ofstream(path) << text;
}

// The line of `out` that starts with `prefix`, without it; "" when there is none.
std::string LineAfter(const std::string& out, const std::string& prefix) {
  std::istringstream lines(out);
  // A search back from position 0 can match only at the line's start, and the first such line
  // wins: with the prefix "final ", the line "final {}" gives "{}".
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
  return {};
}

std::string Lower(const json& name) {
  std::string s = name.get<std::string>();
  // The cast is needed because tolower is undefined for a negative char, which a byte above 127
  // can be.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Loads the real gameplay scene with a fixed seed and new progress for each test. The seed is set
// before the load so that random draws made while loading repeat from run to run.
class GameplayScript : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::Seed(11);
    FreshProgress();
    content::AddGameScenes(engine);
    engine.LoadScene(content::kGameplayScene);
    session.Step(1.0f / 60);
  }
  LevelController& level() { return *LevelController::Instance; }

  engine::Engine engine;
  // Declared after the engine it is built on: members are destroyed in reverse order, so the
  // engine outlives the session.
  GameSession session{engine};
  std::ostringstream out;
};

TEST_F(GameplayScript, ADragSlotMovesTheItemAndTheDumpShowsIt) {
  // Runs the scene for a second before the board is read. It writes no dump, so the main script's
  // first dump is the first line of out.
  ScenarioRunner warm(session, "warm.txt", out);
  ASSERT_EQ(warm.Run(ParseScenario("warm.txt", "wait 1\n").commands), "");
  KindMap kinds;
  const solver::BoardState before = ReadBoard(level(), kinds);
  const std::vector<solver::Move> moves = solver::LegalMoves(before);
  ASSERT_FALSE(moves.empty());
  // A move that clears nothing, so the item stays where it lands.
  solver::Move move = moves.front();
  for (const solver::Move& m : moves) {
    const solver::BoardState after = solver::Apply(before, m);
    // If the move cleared its items, the target slot would no longer hold the moved kind. When no
    // move passes this check, the first legal one stays chosen.
    if (after.racks[m.toRack].front[m.toSlot] == before.racks[m.fromRack].front[m.fromSlot]) {
      move = m;
      break;
    }
  }
  // Read before the drag, which empties the source slot.
  const int value = FrontSlot(level(), move.fromRack, move.fromSlot)->item->value;
  const engine::Vec2 target =
      ScreenOf(engine, FrontSlot(level(), move.toRack, move.toSlot)->object());

  // The first dump gives the frame to count from and takes in the sounds of the scene's start, so
  // the second lists just the drag's own pick and drop.
  const std::string script = "dump\ndrag-slot " + std::to_string(move.fromRack) + " " +
                             std::to_string(move.fromSlot) + " " + std::to_string(move.toRack) +
                             " " + std::to_string(move.toSlot) + "\nwait 1\ndump\n";
  const ScenarioParse parsed = ParseScenario("drag.txt", script);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  ScenarioRunner runner(session, "drag.txt", out);
  ASSERT_EQ(runner.Run(parsed.commands), "");

  std::istringstream lines(out.str());
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  const json a = json::parse(first), b = json::parse(second);
  EXPECT_EQ(b["frame"].get<long>() - a["frame"].get<long>(), 8 + 60) << "a drag is 8 frames";
  EXPECT_EQ(a["racks"][move.toRack]["front"][move.toSlot], nullptr);
  EXPECT_EQ(b["racks"][move.toRack]["front"][move.toSlot], value);
  EXPECT_EQ(b["racks"][move.fromRack]["front"][move.fromSlot], nullptr);
  EXPECT_EQ(b["selection"], nullptr);
  ASSERT_EQ(b["sounds"].size(), 2u) << b["sounds"];
  EXPECT_EQ(Lower(b["sounds"][0]), "pick");
  EXPECT_EQ(Lower(b["sounds"][1]), "drop");
  EXPECT_NE(std::find(b["log"].begin(), b["log"].end(),
                      "Slot " + std::to_string(move.toSlot) + " (RackSlot)"),
            b["log"].end())
      << b["log"];
  ASSERT_TRUE(b["timer"].is_object());
  EXPECT_TRUE(b["timer"].contains("timeRemaining"));
  EXPECT_TRUE(b["timer"]["timerIsRunning"].is_boolean());
  // Without this flag the test would pass when no goods entry matched the target slot.
  bool found = false;
  for (const json& g : b["goods"]) {
    if (g["rack"] != move.toRack || g["row"] != "front" || g["slot"] != move.toSlot) continue;
    found = true;
    EXPECT_EQ(g["value"], value);
    EXPECT_NEAR(g["x"].get<double>(), target.x, 0.5);
    EXPECT_NEAR(g["y"].get<double>(), target.y, 0.5);
  }
  EXPECT_TRUE(found) << b["goods"];
}

TEST_F(GameplayScript, ATappedItemIsTheSelectionInTheDump) {
  ScenarioRunner runner(session, "tap.txt", out);
  ASSERT_EQ(runner.Run(ParseScenario("tap.txt", "wait 1\n").commands), "");
  int rack = 0, slot = 0;
  // Finds the first filled front slot: it steps along a rack and, when FrontSlot gives null past
  // the last place, goes to slot 0 of the next rack. With three places to a rack the order is 0 0,
  // 0 1, 0 2, 1 0. It relies on the level having an item in front.
  while (!FrontSlot(level(), rack, slot)->item) {
    if (!FrontSlot(level(), rack, ++slot)) ++rack, slot = 0;
  }
  const std::string script =
      "tap-item " + std::to_string(rack) + " " + std::to_string(slot) + "\ndump\n";
  ASSERT_EQ(runner.Run(ParseScenario("tap.txt", script).commands), "");
  const json dump = json::parse(out.str());
  EXPECT_EQ(dump["selection"]["rack"], rack);
  EXPECT_EQ(dump["selection"]["slot"], slot);
  // The first dump also sees the music start: the manager's menu bed at its creation, then the
  // gameplay bed once the scene has loaded.
  ASSERT_EQ(dump["sounds"].size(), 3u) << dump["sounds"];
  EXPECT_EQ(dump["sounds"][0], "MenuMusic");
  EXPECT_EQ(dump["sounds"][1], "GameplayMusic");
  EXPECT_EQ(Lower(dump["sounds"][2]), "pick");
}

TEST_F(GameplayScript, AStepThatFindsNothingThereStopsWithItsLine) {
  ScenarioRunner runner(session, "bad.txt", out);
  const ScenarioParse parsed = ParseScenario("bad.txt", "wait 0.1\n\ntap-slot 99 0\ndump\n");
  ASSERT_TRUE(parsed.ok());
  const std::string error = runner.Run(parsed.commands);
  EXPECT_EQ(error.rfind("bad.txt:3: rack 99 has no front slot 0", 0), 0u) << error;
  EXPECT_EQ(out.str(), "") << "the dump after the fault never ran";
  // A button step without a name fails in the parser; one with an unknown name parses and fails in
  // the run. The run's error carries the runner's own file name, bad.txt, not the b.txt given to
  // the parser.
  EXPECT_EQ(ParseScenario("b.txt", "button\n").errorLine, 1);
  EXPECT_NE(runner.Run(ParseScenario("b.txt", "button Nowhere\n").commands)
                .find("bad.txt:1: no button named 'Nowhere' is on screen"),
            std::string::npos);
}

// The input turns a press while pressed into a release and a press, and a click shorter than a
// frame into both within it; the pointer's state after the frame shows neither, so the
// recording keeps the events themselves.
TEST_F(GameplayScript, TheRecordingKeepsEveryEventAFrameDelivered) {
  using Kind = RecordedEvent::Kind;
  // Events sent between steps belong to the frame the next Step makes, hence the + 1.
  const long first = session.frame() + 1;
  session.PointerDown({300, 700});
  session.PointerUp({300, 700});
  session.Step(1.0f / 60);
  session.PointerDown({500, 900});
  session.Step(1.0f / 60);
  session.PointerDown({520, 910});
  session.PointerMove({530, 920});
  session.Step(1.0f / 60);
  // The press at (520, 910) stands as a single Down, with no Up put in before it, though the
  // pointer was still pressed.
  const std::vector<RecordedEvent> want = {{first, Kind::Down, {300, 700}, 0},
                                           {first, Kind::Up, {300, 700}, 0},
                                           {first + 1, Kind::Down, {500, 900}, 0},
                                           {first + 2, Kind::Down, {520, 910}, 0},
                                           {first + 2, Kind::Move, {530, 920}, 0}};
  EXPECT_EQ(session.recording().events, want);
}

TEST(GameRunTest, AMalformedScriptExitsWithTwoNamingTheLine) {
  // drag-slot has three of its four values. The script is checked whole before it starts, so even
  // the dump on its second line prints nothing.
  const std::string script = TempPath("script.txt");
  WriteText(script, "wait 1\ndump\ndrag-slot 0 0 1\n");
  std::ostringstream out, err;
  EXPECT_EQ(Main({"--script", script, "--data-dir", TempPath("data")}, out, err, AuthoredContent()),
            kUsageExitCode);
  EXPECT_NE(err.str().find(script + ":3: drag-slot takes 4 values"), std::string::npos)
      << err.str();
  EXPECT_EQ(out.str().find("{"), std::string::npos) << "nothing ran";
}

// A folder opens like a file on Linux and reads as nothing; an empty script would then run.
TEST(GameRunTest, AFolderGivenAsAScriptOrReplayCannotBeRead) {
  const std::string folder = TempPath("folder");
  std::filesystem::create_directories(folder);
  for (const char* flag : {"--script", "--replay"}) {
    // New streams for each flag, so one run's message cannot satisfy the other's check.
    std::ostringstream out, err;
    EXPECT_EQ(Main({flag, folder, "--data-dir", TempPath("data")}, out, err, AuthoredContent()),
              kUsageExitCode);
    EXPECT_NE(err.str().find(std::string(flag) + ": cannot read '" + folder + "' (it is a folder)"),
              std::string::npos)
        << err.str();
  }
  std::filesystem::remove_all(folder);
}

TEST(GameRunTest, AutoplayWinsLevelOneHeadlessAndSaysSo) {
  std::ostringstream out, err;
  ASSERT_EQ(Main({"--headless", "--autoplay", "--level", "1", "--seed", "3", "--data-dir",
                  TempPath("data")},
                 out, err, AuthoredContent()),
            0)
      << out.str() << err.str();
  EXPECT_NE(out.str().find("Level 1 won by autoplay in "), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("not what the solver foresaw"), std::string::npos) << out.str();
}

TEST(GameRunTest, ARecordedRunReplaysToTheSameFinalDump) {
  const std::string file = TempPath("run.txt"), data = TempPath("data");
  std::ostringstream out1, err1, out2, err2;
  // Seed and level are given to this run alone; the replay has to take both from the recorded
  // file, as the checks on its output show.
  ASSERT_EQ(Main({"--headless", "--autoplay", "--level", "2", "--seed", "99", "--record", file,
                  "--data-dir", data},
                 out1, err1, AuthoredContent()),
            0)
      << out1.str() << err1.str();
  ASSERT_EQ(Main({"--replay", file, "--data-dir", data}, out2, err2, AuthoredContent()), 0)
      << err2.str();
  const std::string recorded = LineAfter(out1.str(), "final "),
                    replayed = LineAfter(out2.str(), "final ");
  // Two missing lines would both be "" and compare equal, so this check comes first.
  ASSERT_FALSE(recorded.empty()) << out1.str();
  EXPECT_EQ(recorded, replayed);
  const json dump = json::parse(replayed);
  EXPECT_TRUE(dump["won"].get<bool>() || dump["scene"] == "Gameplay");
  EXPECT_NE(out2.str().find("seed 99\n"), std::string::npos);
  EXPECT_NE(out2.str().find("level 2\n"), std::string::npos);

  // A broken event line in the same file is caught with its line, and nothing runs.
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // down takes x and y and gets one number here. The rest of the file is the recording that has
  // just replayed, so this line is the one at fault.
  WriteText(file, text + "999999 down 1\n");
  std::ostringstream out3, err3;
  EXPECT_EQ(Main({"--replay", file, "--data-dir", data}, out3, err3, AuthoredContent()),
            kUsageExitCode);
  EXPECT_NE(err3.str().find(file + ":"), std::string::npos) << err3.str();
  EXPECT_NE(err3.str().find("down needs two numbers"), std::string::npos) << err3.str();
  std::remove(file.c_str());
}

// A headless run (the screenshot recipe) leaves the player's own save alone; with --data-dir it
// plays on the folder it names.
TEST(GameRunTest, AHeadlessRunWritesOnlyTheSaveDataDirNames) {
  const std::string home = TempPath("xdg"), named = TempPath("named");
  // Cleared first: a leftover prefs.db would fail the first existence check, or pass the second
  // without anything being written.
  std::filesystem::remove_all(home);
  std::filesystem::remove_all(named);
  const char* before = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the text getenv returned. Afterwards the pointer serves
  // only to tell whether the variable was set.
  const std::string saved = before ? before : "";
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  std::ostringstream out, err;
  // EXPECT rather than ASSERT, here and below, so that a failure still reaches the lines that
  // restore the environment.
  EXPECT_EQ(Main({"--headless", "--level", "3", "--frames", "2"}, out, err, AuthoredContent()), 0)
      << err.str();
  EXPECT_FALSE(std::filesystem::exists(home + "/shelfsort/prefs.db"));
  EXPECT_EQ(Main({"--headless", "--level", "3", "--frames", "2", "--data-dir", named}, out, err,
                 AuthoredContent()),
            0)
      << err.str();
  EXPECT_TRUE(std::filesystem::exists(named + "/prefs.db"));
  // A variable that was unset is removed again, not left as an empty string.
  if (before)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(home);
  std::filesystem::remove_all(named);
}

}  // namespace
}  // namespace app
