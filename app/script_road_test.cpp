// Scripts that start where a player starts: the launch scene on a fresh data folder (consent,
// menu, level panel, a level won by drags, home) and again on the same folder (the splash), a
// recording of that road that replays to the same end, and the ad test screen's buttons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ads/ad_settings.h"
#include "app/app_runner.h"
#include "app/test_content.h"

namespace app {
namespace {

using nlohmann::json;

// The repository's scenario files, found from this file's own place.
std::string Scenario(const char* name) {
  return (std::filesystem::path(__FILE__).parent_path() / "scenarios" / name).string();
}

std::string Scratch(const std::string& name) {
  return ::testing::TempDir() + "script_road_" + std::to_string(::getpid()) + "_" + name;
}

std::vector<json> Dumps(const std::string& out) {
  std::vector<json> dumps;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("{")) dumps.push_back(json::parse(line));
  return dumps;
}

std::string LineAfter(const std::string& out, const std::string& prefix) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(prefix)) return line.substr(prefix.size());
  return {};
}

bool Has(const json& lines, const std::string& line) {
  for (const json& l : lines)
    if (l == line) return true;
  return false;
}

const json* Button(const json& menu, const std::string& name) {
  for (const json& b : menu["buttons"])
    if (b["name"] == name) return &b;
  return nullptr;
}

class ScriptRoad : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::remove_all(data); }
  void TearDown() override { std::filesystem::remove_all(data); }

  std::vector<json> Run(std::vector<std::string_view> args) {
    std::ostringstream out, err;
    args.insert(args.end(), {"--seed", "5", "--data-dir", data});
    EXPECT_EQ(Main(args, out, err, AuthoredContent()), 0) << err.str();
    out_ = out.str();
    return Dumps(out_);
  }

  std::string data = Scratch("data");
  std::string out_;
};

TEST_F(ScriptRoad, AFreshFolderTakesTheWholeRoadAndALaterStartShowsTheSplash) {
  const std::vector<json> d = Run({"--script", Scenario("whole_road.txt")});
  ASSERT_EQ(d.size(), 7u) << out_;

  // The consent screen, a second in: six seconds to go, the SDK asked with the stored consent.
  EXPECT_EQ(d[0]["scene"], "Launch");
  EXPECT_NEAR(d[0]["consent"]["secondsLeft"].get<double>(), 6, 0.05);
  EXPECT_TRUE(d[0]["splash"].is_null());
  ASSERT_EQ(d[0]["ads"]["requests"].size(), 3u);
  for (const json& r : d[0]["ads"]["requests"]) {
    EXPECT_EQ(r["npa"], "1");
    EXPECT_EQ(r["testDevices"], json::array({AdSettings::kTestDeviceId}));
  }
  EXPECT_EQ(d[0]["ads"]["requests"][0]["unit"], "test-unit/app-open");
  EXPECT_EQ(d[0]["music"]["clip"], "MenuMusic");

  // The menu as it opens: the title and the zoom just begun; then both done.
  EXPECT_EQ(d[1]["scene"], "MainMenu");
  EXPECT_TRUE(d[1]["consent"].is_null());
  EXPECT_LT(d[1]["title"]["progress"].get<double>(), 0.1);
  EXPECT_LT(d[1]["zoom"]["progress"].get<double>(), 0.1);
  EXPECT_GT(d[2]["title"]["progress"].get<double>(), d[1]["title"]["progress"].get<double>());
  EXPECT_EQ(d[3]["title"]["progress"], 1.0);
  EXPECT_EQ(d[3]["title"]["lettersIn"], d[3]["title"]["letters"]);
  EXPECT_EQ(d[3]["zoom"]["progress"], 1.0);
  const json& menu = d[2]["menu"];
  EXPECT_EQ(menu["level"], "Level 1");
  EXPECT_EQ(menu["coins"], "20");
  EXPECT_EQ(menu["hearts"], "5");
  EXPECT_EQ(menu["boosterCounts"]["Timer"], "2");
  ASSERT_TRUE(Button(menu, "PlayButton"));
  EXPECT_TRUE((*Button(menu, "PlayButton"))["interactable"].get<bool>());
  ASSERT_TRUE(Button(menu, "LevelPlayButton"));
  EXPECT_FALSE((*Button(menu, "LevelPlayButton"))["visible"].get<bool>());

  // The level panel, open at full size, with the timer booster chosen.
  const json& panel = d[3]["menu"]["levelPanel"];
  EXPECT_TRUE(panel["open"].get<bool>());
  EXPECT_EQ(panel["selected"], "Timer");
  EXPECT_EQ(panel["stocks"]["lvlTimerPower"], 2);
  EXPECT_TRUE(d[3]["preLevel"]["isTimerBoosterLvl"].get<bool>());
  ASSERT_EQ(d[3]["popups"].size(), 1u);
  EXPECT_EQ(d[3]["popups"][0]["name"], "LevelPanel");
  EXPECT_EQ(d[3]["popups"][0]["scale"], 1.0);
  EXPECT_GT(d[3]["popups"][0]["alpha"].get<double>(), 0.5);
  EXPECT_TRUE((*Button(d[3]["menu"], "LevelPlayButton"))["interactable"].get<bool>());

  // Level 1 with the timer booster's 15 s, the quieter gameplay music; then won by drags.
  EXPECT_EQ(d[4]["scene"], "Gameplay");
  EXPECT_FALSE(d[4]["loadingScreen"]["visible"].get<bool>());
  EXPECT_EQ(d[4]["timer"]["caption"], "02:15");
  EXPECT_FALSE(d[4]["preLevel"]["isTimerBoosterLvl"].get<bool>()) << "consumed by the timer";
  EXPECT_EQ(d[4]["music"]["clip"], "GameplayMusic");
  EXPECT_NEAR(d[4]["music"]["volume"].get<double>(), 0.3, 1e-6);
  EXPECT_TRUE(d[5]["won"].get<bool>());
  EXPECT_TRUE(d[5]["panels"]["win"].get<bool>());

  // Home: the menu again, with the payout and the next level.
  EXPECT_EQ(d[6]["scene"], "MainMenu");
  EXPECT_EQ(d[6]["menu"]["level"], "Level 2");
  EXPECT_GE(d[6]["coins"].get<int>(), 40);
  EXPECT_EQ(d[6]["menu"]["coins"], std::to_string(d[6]["coins"].get<int>()));

  // A later start on the same folder: the splash, its bar filling; no consent screen.
  const std::vector<json> again = Run({"--script", Scenario("second_start.txt")});
  ASSERT_EQ(again.size(), 2u) << out_;
  EXPECT_EQ(again[0]["scene"], "Launch");
  EXPECT_TRUE(again[0]["consent"].is_null());
  ASSERT_FALSE(again[0]["splash"].is_null());
  EXPECT_GT(again[1]["splash"]["fill"].get<double>(), again[0]["splash"]["fill"].get<double>());
}

// The recording of a run from the launch scene, with its advert closes and text preference,
// replays to the same end.
TEST_F(ScriptRoad, ARecordedRoadReplaysToTheSameFinalDump) {
  const std::string file = Scratch("road.txt");
  Run({"--script", Scenario("whole_road.txt"), "--record", file});
  const std::string recorded = LineAfter(out_, "final ");
  ASSERT_FALSE(recorded.empty()) << out_;
  std::filesystem::remove_all(data);  // the replay brings its own start
  std::ostringstream out, err;
  ASSERT_EQ(Main({"--replay", file}, out, err, AuthoredContent()), 0) << err.str();
  const std::string replayed = LineAfter(out.str(), "final ");
  ASSERT_FALSE(replayed.empty()) << out.str();
  EXPECT_EQ(json::parse(replayed)["scene"], "MainMenu");
  // The log and sounds since the last dump differ by what the script's dumps took away.
  json a = json::parse(recorded), b = json::parse(replayed);
  for (json* j : {&a, &b}) {
    j->erase("log");
    j->erase("sounds");
    (*j)["ads"].erase("log");
    (*j)["ads"].erase("requests");
  }
  EXPECT_EQ(a, b);
  std::filesystem::remove(file);
}

// A script's ad calls and settings are kept in its recording, so the replay makes the same
// calls at the same frames.
TEST_F(ScriptRoad, AdCallsInAScriptReplay) {
  const std::string script = Scratch("calls.txt"), file = Scratch("calls_run.txt");
  {
    std::ofstream(script) << "ad-wait\nads fill=0\nad-call ShowMrec\nad-wait\n"
                             "ads fill=1\nad-call ShowTopBanner\nad-wait\nwait 0.5\n";
  }
  Run({"--script", script, "--level", "1", "--record", file});
  const std::string recorded = LineAfter(out_, "final ");
  std::ostringstream out, err;
  ASSERT_EQ(Main({"--replay", file}, out, err, AuthoredContent()), 0) << err.str();
  const json a = json::parse(recorded), b = json::parse(LineAfter(out.str(), "final "));
  EXPECT_TRUE(a["ads"]["banner"]["shown"].get<bool>());
  EXPECT_EQ(a["ads"]["mrec"]["loaded"], false);  // no fill when it was asked for
  EXPECT_EQ(a["ads"]["banner"], b["ads"]["banner"]);
  EXPECT_EQ(a["ads"]["mrec"], b["ads"]["mrec"]);
  EXPECT_EQ(a["frame"], b["frame"]);
  std::filesystem::remove(script);
  std::filesystem::remove(file);
}

// Autoplay from the launch scene presses the menu's play button as the app open advert opens;
// that press must not click the advert.
TEST_F(ScriptRoad, AutoplayFromTheLaunchSceneNeverClicksTheAppOpenAdvert) {
  const std::string file = Scratch("autoplay.txt");
  Run({"--headless", "--autoplay", "--record", file});
  const json final = json::parse(LineAfter(out_, "final "));
  EXPECT_TRUE(Has(final["log"], "App open ad full screen content closed.")) << final["log"];
  for (const json& line : final["log"])
    EXPECT_EQ(line.get<std::string>().find("was clicked"), std::string::npos) << line;
  EXPECT_NE(out_.find("Level 1 won by autoplay"), std::string::npos) << out_;
  std::filesystem::remove(file);
}

TEST_F(ScriptRoad, TheAdTestScreensButtonsEachReachTheService) {
  const std::vector<json> d = Run({"--script", Scenario("ad_lab.txt")});
  ASSERT_EQ(d.size(), 11u) << out_;
  EXPECT_EQ(d[0]["scene"], "AdLab");
  // Hiding the MREC before there is one does nothing.
  EXPECT_TRUE(d[0]["ads"]["mrec"].is_null());
  for (const json& line : d[0]["ads"]["log"])
    EXPECT_EQ(line.get<std::string>().find("Mrec"), std::string::npos) << line;
  // The interstitial before it has loaded: two requests, two loads.
  EXPECT_EQ(d[1]["ads"]["log"], json::array({"error: Interstitial ad is not ready yet.",
                                             "Loading the interstitial ad.",
                                             "error: Interstitial ad is not ready yet.",
                                             "Loading the interstitial ad."}));
  EXPECT_TRUE(d[2]["ads"]["mrec"]["shown"].get<bool>());
  EXPECT_EQ(d[2]["ads"]["mrec"]["position"], "bottom-left");
  EXPECT_FALSE(d[3]["ads"]["mrec"]["shown"].get<bool>());
  EXPECT_TRUE(d[4]["ads"]["banner"]["shown"].get<bool>());
  EXPECT_EQ(d[4]["ads"]["banner"]["position"], "top");
  EXPECT_FALSE(d[5]["ads"]["banner"]["shown"].get<bool>());
  // Loaded by then: one request shows it.
  EXPECT_EQ(d[6]["ads"]["interstitial"], "showing");
  EXPECT_EQ(d[6]["ads"]["log"], json::array({"Showing interstitial ad."}));
  EXPECT_TRUE(Has(d[7]["ads"]["log"], "Interstitial ad full screen content closed."));
  // The reward: the screen's listener asks for another ad before the callback's line.
  std::vector<std::string> reward;
  for (const json& line : d[8]["log"]) {
    const std::string text = line.get<std::string>();
    if (text == "error: Rewarded ad is not ready yet." || text == "Loading the rewarded ad." ||
        text == "Rewarded Ads Calling " || text.starts_with("Rewarded ad rewarded the user."))
      reward.push_back(text);
  }
  EXPECT_EQ(reward, (std::vector<std::string>{"error: Rewarded ad is not ready yet.",
                                              "Loading the rewarded ad.", "Rewarded Ads Calling ",
                                              "Rewarded ad rewarded the user. Type: reward, "
                                              "amount: 1."}));
  EXPECT_TRUE(d[9]["ads"]["inspectorOpen"].get<bool>());
  EXPECT_FALSE(d[10]["ads"]["inspectorOpen"].get<bool>());
}

}  // namespace
}  // namespace app
