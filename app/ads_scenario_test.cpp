// The scenario runner's advert commands: their lines parse or are refused with their reason,
// and the repository's advert scenario runs on the gameplay scene, the same way every time.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "ads/ads_manager.h"
#include "app/autoplayer.h"
#include "app/game_session.h"
#include "app/scenario.h"
#include "content/scenes/game_scenes.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/engine.h"
#include "platform/random.h"

namespace app {
namespace {

using Kind = ScenarioCommand::Kind;
using nlohmann::json;

TEST(AdsScenarioParseTest, AdvertLinesReadAsTheirCommands) {
  // The doubled and trailing spaces in the last line are part of the test: the operation must
  // still come out as the bare "ShowRewardedAd".
  const ScenarioParse p = ParseScenario("s.txt",
                                        "ads fill=0.5,latency=1-2\n"
                                        "ad-wait\n"
                                        "ad-watch\n"
                                        "ad-close\n"
                                        "ad-click\n"
                                        "ad-call  ShowRewardedAd \n");
  ASSERT_TRUE(p.ok()) << p.error;
  // The second value is the command's line in the script, counted from 1.
  const std::vector<ScenarioCommand> want = {
      {Kind::Ads, 1, {}, "fill=0.5,latency=1-2"},
      {Kind::AdWait, 2, {}, ""},
      {Kind::AdWatch, 3, {}, ""},
      {Kind::AdClose, 4, {}, ""},
      {Kind::AdClick, 5, {}, ""},
      {Kind::AdCall, 6, {}, "ShowRewardedAd"},
  };
  EXPECT_EQ(p.commands, want);
  const struct {
    const char* text;
    const char* says;
  } bad[] = {
      {"ads\n", "s.txt:1: ads needs KEY=VALUE settings (ads KEY=VALUE,...)"},
      {"ads fill=3\n", "s.txt:1: ads: \"fill\" must be a number from 0 to 1, not \"3\""},
      {"ads speed=2\n", "s.txt:1: ads: unknown key \"speed\""},
      {"ad-wait 2\n", "s.txt:1: ad-wait takes 0 values (ad-wait)"},
      {"ad-call ShowBanner\n",
       "s.txt:1: ad-call: 'ShowBanner' is not an operation of the ad service (ad-call OPERATION)"},
  };
  // rfind(says, 0) can match only at position 0, so this checks a prefix, and the parser may add
  // more text after the expected words.
  for (const auto& b : bad) {
    const ScenarioParse q = ParseScenario("s.txt", b.text);
    EXPECT_EQ(q.error.rfind(b.says, 0), 0u) << q.error;
  }
}

// The gameplay scene on level 1 with seed 4, as the app starts it.
struct LevelOne {
  // Seeding comes before the scene is added and loaded, so random draws made while building it
  // repeat too. The session is made last, over an engine that already has its scene.
  LevelOne() {
    engine::Random::Seed(4);
    content::AddGameScenes(engine);
    engine.LoadScene(content::kGameplayScene);
    session.emplace(engine);
  }
  // The session works on this engine, so it is declared after it and is destroyed first.
  engine::Engine engine;
  std::optional<GameSession> session;
};

class AdsScenario : public ::testing::Test {
 protected:
  // The whole output of a script.
  static std::string Run(const std::string& script, std::string& error) {
    // Each call builds its own game and so reseeds the generator, which lets two calls with one
    // script be compared.
    LevelOne game;
    std::ostringstream out;
    ScenarioRunner runner(*game.session, "ads.txt", out);
    const ScenarioParse parsed = ParseScenario("ads.txt", script);
    // An ASSERT would not compile here, as it returns void from a function that returns a string.
    // After a parse error the run therefore still goes on, with whatever commands were parsed.
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    error = runner.Run(parsed.commands);
    return out.str();
  }
  // Expects one whole JSON document on each output line. json::parse throws on any other text, so
  // a stray message in the output fails the test.
  static std::vector<json> Dumps(const std::string& out) {
    std::vector<json> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) dumps.push_back(json::parse(line));
    return dumps;
  }
};

TEST_F(AdsScenario, TheRepositoryScenarioShowsEveryFormatAndViewAndRepeatsExactly) {
  // The path is relative, so the test has to be started from the directory that contains app/.
  std::ifstream file("app/scenarios/ads.txt");
  ASSERT_TRUE(file);
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  const std::string out = Run(text.str(), error);
  ASSERT_EQ(error, "");
  const std::vector<json> dumps = Dumps(out);
  // Fatal, because the checks below index dumps 0 to 3.
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_EQ(dumps[0]["ads"]["rewarded"], "loaded");
  EXPECT_EQ(dumps[0]["ads"]["rewardedInterstitial"], "empty");
  EXPECT_EQ(dumps[1]["ads"]["rewarded"], "showing");
  EXPECT_EQ(dumps[2]["ads"]["banner"]["position"], "bottom");
  EXPECT_EQ(dumps[2]["ads"]["banner"]["shown"], true);
  const json& last = dumps[3]["ads"];
  EXPECT_EQ(last["banner"]["shown"], true);
  EXPECT_EQ(last["banner"]["w"], 1080);
  EXPECT_EQ(last["mrec"]["shown"], false) << "hidden, and no show since";
  EXPECT_EQ(last["interstitial"], "empty") << "the load that filled nothing";

  // A dump's log has only the lines since the dump before it, so the logs are joined to search the
  // whole run. The newline added to each line lets the search texts pin down where a line ends.
  std::string all;
  for (const json& d : dumps)
    for (const json& line : d["ads"]["log"]) all += line.get<std::string>() + "\n";
  for (const char* line :
       {"Rewarded ad rewarded the user. Type: reward, amount: 1.\n",
        "Interstitial ad was clicked.\n", "App open ad full screen content closed.\n",
        "Rewarded interstitial ad rewarded the user. Type: reward, amount: 1.\n",
        "Mrec view recorded an impression.\n", "Banner view was clicked.\n",
        "Banner view full screen content closed.\n", "error: Interstitial ad is not ready yet.\n"})
    EXPECT_NE(all.find(line), std::string::npos) << line;
  // The first dump's log holds the ad lines and the board's one line, nothing else.
  json gameLines = json::array();
  // The dump's top-level log mixes game and advert lines. Without the board line it must equal the
  // advert log, in the same order.
  for (const json& line : dumps[0]["log"])
    if (!line.get<std::string>().starts_with("Level 1: board ")) gameLines.push_back(line);
  EXPECT_EQ(dumps[0]["ads"]["log"], gameLines) << "only ad lines so far, in both";

  std::string again;
  // Compares the full text of both runs, so a difference in any dumped value counts.
  EXPECT_EQ(Run(text.str(), again), out) << "a seeded run repeats, adverts included";
}

TEST_F(AdsScenario, CommandsWithNoAdvertToActOnStopTheRun) {
  for (const char* command : {"ad-watch", "ad-close", "ad-click"}) {
    std::string error;
    Run(std::string("wait 0.1\n") + command + "\n", error);
    EXPECT_EQ(error.rfind("ads.txt:2: " + std::string(command) + ": no advert is on screen", 0), 0u)
        << error;
  }
}

TEST(AdsAutoplayTest, AutoplayWatchesAnAdvertToItsEndClosesItAndPlaysOn) {
  LevelOne game;
  engine::Engine& engine = game.engine;
  GameSession& session = *game.session;
  std::ostringstream out;
  Autoplayer autoplayer(session, out);
  auto& network = engine.Get<engine::ads::SimulatedAdNetwork>();
  // The autoplayer acts before the step, so its input is handled in the same frame.
  auto frame = [&] {
    autoplayer.BeforeFrame();
    session.Step(1.0f / 60);
  };
  // 120 frames of 1/60 s give the loads two seconds of run time.
  for (int i = 0; i < 120; ++i) frame();  // the first loads are in
  AdsManager::instance->ShowRewardedAd(AdsManager::RewardedCallBack([] {}));
  ASSERT_TRUE(network.fullScreenShowing());
  double shownFor = 0;
  // Gives up after 3600 frames, one minute of run time, if no level is won.
  for (int i = 0; i < 60 * 60 && autoplayer.wins() == 0; ++i) {
    // Read before the frame runs, because that frame may close the advert. The last value read
    // while it was up stays in shownFor.
    if (network.fullScreenShowing()) shownFor = network.showingSeconds();
    frame();
  }
  // Closing the advert before its watch time had passed would leave a smaller value here.
  EXPECT_GE(shownFor, network.settings().watchSeconds);
  EXPECT_FALSE(engine.covered());
  EXPECT_EQ(autoplayer.wins(), 1) << out.str();
}

}  // namespace
}  // namespace app
