// The command line: good flags in both spellings, and every bad one named with exit code 2.
#include "app/options.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/app_runner.h"
#include "app/test_content.h"
#include "platform/testing/log_capture.h"

namespace app {
namespace {

// Checks how arguments become Options, how faults are worded, and that the program's entry points
// act on them. Tables of cases feed the two parsers, and errors are matched by a fragment. The
// bad-flag cases then go through Main as well, which must give the usage exit code and print the
// parser's message unchanged. The output-file test and the web start touch real files in the test
// folder, and the web start also captures the log and the notices meant for the player.
TEST(OptionsTest, FlagsAndValuesInBothSpellings) {
  const ParsedOptions p = ParseOptions({"--demo", "--headless", "--seed", "42", "--frames=90",
                                        "--screenshot", "/tmp/a.png", "--at=1.5"});
  ASSERT_TRUE(p.ok()) << p.error;
  EXPECT_TRUE(p.options.demo);
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(p.options.seed, 42u);
  EXPECT_EQ(p.options.frames, 90);
  EXPECT_EQ(p.options.screenshot, "/tmp/a.png");
  EXPECT_EQ(p.options.at, 1.5);
  // 1.5 s is exactly 90 frames, so --at falls on the last frame of --frames=90, the edge that
  // Conflicts has to let through.
  EXPECT_EQ(CaptureFrame(p.options), 90);
  EXPECT_EQ(HeadlessFrameCount(p.options), 90);
}

TEST(OptionsTest, GameFlags) {
  const ParsedOptions p =
      ParseOptions({"--level", "3", "--data-dir=/tmp/x", "--autoplay", "--record", "run.txt"},
                   {.levelCount = 10});
  ASSERT_TRUE(p.ok()) << p.error;
  EXPECT_EQ(p.options.level, 3);
  EXPECT_EQ(p.options.dataDir, "/tmp/x");
  EXPECT_TRUE(p.options.autoplay);
  EXPECT_EQ(p.options.record, "run.txt");
  // Autoplay and recording can both happen in a window; only --headless, a script or a replay
  // rules it out.
  EXPECT_FALSE(p.options.RunsHeadless());
  // The value has '=' signs of its own, and only the first one in the argument may split it.
  EXPECT_EQ(ParseOptions({"--ads=fill=0.5,latency=1-2"}).options.ads, "fill=0.5,latency=1-2");
  // 2028 is a leap year, so the day exists; the table of bad values has the same day in 2027
  // refused.
  EXPECT_EQ(ParseOptions({"--date", "2028-02-29"}).options.date, "2028-02-29");

  // Scripts and replays never open a window, --headless or not.
  const ParsedOptions script =
      ParseOptions({"--script", "s.txt", "--level=10"}, {.levelCount = 10});
  // Level 10 of 10 is the top of the range and still valid.
  ASSERT_TRUE(script.ok()) << script.error;
  EXPECT_EQ(script.options.script, "s.txt");
  EXPECT_TRUE(script.options.RunsHeadless());
  const ParsedOptions replay = ParseOptions({"--replay", "r.txt", "--screenshot", "a.png"});
  ASSERT_TRUE(replay.ok()) << replay.error;
  EXPECT_TRUE(replay.options.RunsHeadless());
}

// A frame lasts about 0.0167 s, so 0.01 s falls in frame 1 and 0.02 s in frame 2, while time 0
// still gives frame 1. In the last row the two numbers part: the run goes to 200, the picture is
// taken at 120.
TEST(OptionsTest, HeadlessFramesAndTheCapturedFrame) {
  struct Case {
    std::vector<std::string_view> args;
    long frames, capture;
  };
  const Case cases[] = {
      {{}, 600, 600},
      {{"--at", "2"}, 120, 120},
      {{"--at", "0"}, 1, 1},
      {{"--at", "0.01"}, 1, 1},
      {{"--at", "0.02"}, 2, 2},
      {{"--frames", "10"}, 10, 10},
      {{"--frames", "200", "--at", "2"}, 200, 120},
  };
  for (const Case& c : cases) {
    const ParsedOptions p = ParseOptions(c.args);
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(HeadlessFrameCount(p.options), c.frames) << c.args.size();
    EXPECT_EQ(CaptureFrame(p.options), c.capture) << c.args.size();
  }
}

TEST(OptionsTest, BadFlagsAndValuesAreNamedAndExitWithTwo) {
  struct Case {
    std::vector<std::string_view> args;
    std::string named;  // what the error must mention
  };
  // "1.5" fails for --frames because the integer parse stops at the dot, and the twenty nines do
  // not fit a long. "nan" and "inf" do parse as doubles, so those rows depend on the isfinite
  // check.
  const Case cases[] = {
      {{"--fullscreen"}, "'--fullscreen'"},
      {{"-x"}, "'-x'"},
      {{"level3"}, "'level3'"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "--headless"}, "--seed needs a value"},
      {{"--seed", "-3"}, "--seed: '-3'"},
      {{"--seed", "12abc"}, "--seed: '12abc'"},
      {{"--frames", "0"}, "--frames: '0'"},
      {{"--frames", "1.5"}, "--frames: '1.5'"},
      {{"--frames=99999999999999999999"}, "--frames: '99999999999999999999'"},
      {{"--at", "soon"}, "--at: 'soon'"},
      {{"--at", "-1"}, "--at: '-1'"},
      {{"--at", "nan"}, "--at: 'nan'"},
      {{"--at", "inf"}, "--at: 'inf'"},
      {{"--screenshot="}, "--screenshot: the file name is empty"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--demo=yes"}, "--demo takes no value"},
      {{"--frames", "60", "--at", "2"}, "--at 2 comes after the last of --frames 60"},
      {{"--level", "0"}, "--level: '0' is not a level number from 1 to 3"},
      {{"--level", "4"}, "--level: '4'"},
      {{"--level", "two"}, "--level: 'two'"},
      {{"--level"}, "--level needs a value"},
      {{"--data-dir="}, "--data-dir: the folder name is empty"},
      {{"--date", "2027-02-29"}, "--date: 2027-02-29: no such day"},
      {{"--date", "today"}, "--date: \"today\" is not a date written YYYY-MM-DD"},
      {{"--ads", "fill=2"}, "--ads: \"fill\" must be a number from 0 to 1, not \"2\""},
      {{"--ads=speed=1"}, "--ads: unknown key \"speed\""},
      {{"--replay", "r", "--ads", "fill=1"}, "--ads: a replay takes its ad settings from the file"},
      {{"--data-dir", ""}, "--data-dir: the folder name is empty"},
      {{"--record="}, "--record: the file name is empty"},
      {{"--replay"}, "--replay needs a value"},
      {{"--script="}, "--script: the file name is empty"},
      {{"--autoplay=1"}, "--autoplay takes no value"},
      {{"--autoplay", "--script", "s"}, "--autoplay and --script cannot be used together"},
      {{"--replay", "r", "--seed", "3"}, "--seed: a replay takes its seed from the file"},
      {{"--replay", "r", "--level", "2"}, "--level: a replay takes its level from the file"},
      {{"--replay", "r", "--frames", "2"}, "--frames: a replay runs the frames it recorded"},
      {{"--replay", "r", "--record", "s"}, "--replay and --record cannot be used together"},
      {{"--replay", "r", "--autoplay"}, "--replay and --autoplay cannot be used together"},
      {{"--demo", "--autoplay"}, "--demo and --autoplay cannot be used together"},
      {{"--demo", "--level", "1"}, "--demo and --level cannot be used together"},
      {{"--script", "s", "--frames", "9"}, "--frames: a script says how long it runs"},
      {{"--ad-lab", "--level", "2"}, "--ad-lab and --level cannot be used together"},
      {{"--ad-lab", "--replay", "r"}, "--ad-lab and --replay cannot be used together"},
      {{"--level", "1", "--level=2"}, "--level is given more than once"},
      {{"--seed", "1", "--headless", "--seed", "1"}, "--seed is given more than once"},
      {{"--headless", "--headless"}, "--headless is given more than once"},
  };
  for (const Case& c : cases) {
    const ParsedOptions p = ParseOptions(c.args, {.levelCount = 3});
    EXPECT_FALSE(p.ok()) << c.named;
    EXPECT_NE(p.error.find(c.named), std::string::npos) << "got: " << p.error;

    std::ostringstream out, err;
    // Must report the same three levels as the limits above, or the --level rows would get a
    // different message from Main than the one in p.error.
    const GameContent threeLevels{[](engine::Engine&) {}, [] { return 3; }};
    EXPECT_EQ(Main(c.args, out, err, threeLevels), kUsageExitCode) << c.named;
    EXPECT_EQ(err.str(), "shelfsort: " + p.error + "\nsee shelfsort --help\n");
    EXPECT_TRUE(out.str().empty());
  }
}

// Checked before the run starts, so a long run cannot end unable to save what it made.
TEST(OptionsTest, AnUnwritableRecordOrScreenshotFileStopsTheRunBeforeItStarts) {
  // A plain file stands where the paths need a folder, so opening them fails even for root, whom
  // file permissions would not stop.
  const std::string file = ::testing::TempDir() + "/shelfsort_options_plain_file";
  std::ofstream(file) << "x";
  const std::string fresh = ::testing::TempDir() + "/shelfsort_options_fresh.png";
  // CheckOutputFiles keeps a file that was there before, so one left by an earlier run would fail
  // the last expectation.
  std::filesystem::remove(fresh);
  struct Case {
    // Owning strings, because the paths are built at run time and a view would be left pointing at
    // a destroyed temporary.
    std::vector<std::string> args;
    std::string named;
  };
  const Case cases[] = {
      {{"--headless", "--frames", "2", "--record", file + "/run.txt"}, "--record: cannot write '"},
      {{"--headless", "--frames", "2", "--screenshot", file + "/shot.png"},
       "--screenshot: cannot write '"},
      {{"--headless", "--frames", "2", "--screenshot", ::testing::TempDir()},
       "--screenshot: cannot write '"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string_view> args(c.args.begin(), c.args.end());
    std::ostringstream out, err;
    EXPECT_EQ(Main(args, out, err, AuthoredContent()), kUsageExitCode) << c.named;
    EXPECT_NE(err.str().find(c.named), std::string::npos) << err.str();
    EXPECT_EQ(out.str().find("frame"), std::string::npos) << "the run started: " << out.str();
  }
  // A writable new file passes the check and leaves nothing behind.
  Options o;
  o.screenshot = fresh;
  EXPECT_EQ(CheckOutputFiles(o), "");
  EXPECT_FALSE(std::filesystem::exists(fresh));
}

// Help is a success: it goes to out with code 0, where a fault goes to err with code 2.
TEST(OptionsTest, HelpPrintsUsageAndExitsZero) {
  std::ostringstream out, err;
  EXPECT_EQ(Main({"--help"}, out, err, AuthoredContent()), 0);
  for (const char* shown : {"--screenshot FILE", "--core-demo", "pref KEY VALUE", "flag NAME"})
    EXPECT_NE(out.str().find(shown), std::string::npos) << shown;
  // The match includes the line break and indent, so re-wrapping that part of UsageText means
  // changing this string too.
  EXPECT_NE(out.str().find("origin at the\n                     bottom-left, y up"),
            std::string::npos);
  EXPECT_TRUE(err.str().empty());
}

// A shared link's own keys are skipped, a bad value is refused alone, and what is good stays.
TEST(OptionsTest, AddressQueriesSkipUnknownKeysAndRefuseBadValues) {
  struct Case {
    std::vector<std::string_view> args;
    std::vector<std::string> unknown;
    std::vector<std::string> errorsNaming;
    std::optional<int> level;
    double aspect;
  };
  // With three levels, --level=9 is refused and level stays unset, while the good 19.5 beside it
  // is kept. --demo and --level=2 are each good alone, but their conflict resets everything, so
  // level is unset there too. The repeated fbclid is listed once, and "--" is nothing but dashes,
  // hence the empty key.
  const Case cases[] = {
      {{"--level=2", "--seed=7"}, {}, {}, 2, 16},
      {{"--fbclid=IwAR0x", "--utm_source=chat", "--level=2", "--fbclid=again"},
       {"fbclid", "utm_source"}, {}, 2, 16},
      {{"--aspect=22", "--level=3"}, {}, {"--aspect: '22'"}, 3, 16},
      {{"--aspect=19.5", "--level=9"}, {}, {"--level: '9'"}, std::nullopt, 19.5},
      {{"--level", "--autoplay=1", "--aspect=20"},
       {}, {"--level needs a value", "--autoplay takes no value"}, std::nullopt, 20},
      {{"--demo", "--level=2"}, {}, {"--demo and --level cannot be used together"}, std::nullopt, 16},
      {{"x", "--"}, {"x", ""}, {}, std::nullopt, 16},
  };
  for (const Case& c : cases) {
    const AddressOptions a = ParseAddressOptions(c.args, {.levelCount = 3});
    EXPECT_EQ(a.unknown, c.unknown) << c.args.front();
    // Must be an ASSERT: the loop below indexes errorsNaming by the number of errors and would
    // read past its end if there were more than expected.
    ASSERT_EQ(a.errors.size(), c.errorsNaming.size()) << c.args.front();
    for (std::size_t i = 0; i < a.errors.size(); ++i)
      EXPECT_NE(a.errors[i].find(c.errorsNaming[i]), std::string::npos) << a.errors[i];
    EXPECT_EQ(a.options.level, c.level) << c.args.front();
    EXPECT_EQ(a.options.aspect, c.aspect) << c.args.front();
  }
}

// The page's start logs the skipped keys once, shows the refused value, and plays.
TEST(OptionsTest, TheWebStartPlaysOnPastABadAddress) {
  engine::LogCapture log;
  std::vector<std::string> told;
  std::ostringstream out, err;
  // The process id keeps test processes running side by side from sharing a data folder.
  const std::string data = "--data-dir=" + ::testing::TempDir() + "address_start_" +
                           std::to_string(::getpid());
  // Two headless frames keep the run short. Of these arguments only --aspect=22 is refused; the
  // two foreign keys go to the log alone, so the player gets a single notice.
  const int code = MainFromAddress(
      {"--utm_source=x", "--fbclid=y", "--aspect=22", "--headless", "--frames=2", "--level=1", data},
      out, err, AuthoredContent(), [&](const std::string& t) { told.push_back(t); });
  // The refused value does not fail the start, whereas Main would return kUsageExitCode for it.
  EXPECT_EQ(code, 0) << err.str();
  // The newline keeps "level 10" and the like from matching.
  EXPECT_NE(out.str().find("level 1\n"), std::string::npos) << out.str();
  EXPECT_EQ(log.Count("address: ignored the keys the game does not know: 'utm_source', 'fbclid'"), 1);
  // Guards told[0] below, which does not exist when no notice was shown.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("--aspect: '22'"), std::string::npos) << told[0];
  EXPECT_TRUE(log.Contains(told[0]));
}

}  // namespace
}  // namespace app
