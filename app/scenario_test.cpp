// Scenario scripts and replay files as text: good lines read as the commands they name, and
// every malformed one is caught with its line number.
#include "app/scenario.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/replay_file.h"

namespace app {
namespace {

using Kind = ScenarioCommand::Kind;

TEST(ScenarioParseTest, GoodLinesWithCommentsAndBlanks) {
  const ScenarioParse p = ParseScenario("s.txt",
                                        "# a tester's script\n"
                                        "\n"
                                        "frame 0.02\n"
                                        "wait 1.5   # half a beat\n"
                                        "press 10 20\n"
                                        "move 1080 1920\n"
                                        "release 0 0\n"
                                        "tap 540.5 960\n"
                                        "drag 1 2 3 4\n"
                                        "drag-slot 0 1 2 0\n"
                                        "tap-slot 3 2\n"
                                        "tap-item 0 0\n"
                                        "button  Booster Freeze \n"
                                        "\tdump\r\n"
                                        "pref playerCoins -29\n"
                                        "flag isHammerBoosterLvl\n"
                                        "pref NPA 1\n");
  // Asserted rather than expected: a refused script has no commands, so going on would bury the
  // parse error under a long list mismatch.
  ASSERT_TRUE(p.ok()) << p.error;
  // Equality covers every field, the line number included, so adding a line to the script shifts
  // the numbers of all commands after it. Arguments left out here must be zero, as for the NPA
  // entry, whose value goes into the text field and not into args.
  const std::vector<ScenarioCommand> want = {
      {Kind::Frame, 3, {double(0.02f)}, ""},  // kept as the float the runner steps
      {Kind::Wait, 4, {1.5}, ""},
      {Kind::Press, 5, {10, 20}, ""},
      {Kind::Move, 6, {1080, 1920}, ""},
      {Kind::Release, 7, {0, 0}, ""},
      {Kind::Tap, 8, {540.5, 960}, ""},
      {Kind::Drag, 9, {1, 2, 3, 4}, ""},
      {Kind::DragSlot, 10, {0, 1, 2, 0}, ""},
      {Kind::TapSlot, 11, {3, 2}, ""},
      {Kind::TapItem, 12, {0, 0}, ""},
      {Kind::Button, 13, {}, "Booster Freeze"},
      {Kind::Dump, 14, {}, ""},
      {Kind::Pref, 15, {-29}, "playerCoins"},
      {Kind::Flag, 16, {}, "isHammerBoosterLvl"},
      {Kind::Pref, 17, {}, "NPA", "1"},  // a text key keeps its value as written
  };
  EXPECT_EQ(p.commands, want);
}

// One fault anywhere refuses the whole script, even when good lines come before it, as with the
// dump ahead of the unknown jump. The table holds a script, the line to be blamed and a part of
// the message.
TEST(ScenarioParseTest, AMalformedLineIsNamedWithItsNumber) {
  // A line of 0 marks a script that must parse; its message is then not looked at.
  struct Case {
    std::string text;
    int line;
    std::string says;
  };
  // The frame counts in the wait cases come from dividing by the float, not by the decimal as
  // written. 6001 s at 0.00001 would be 600100000 frames, but the nearest float is slightly
  // smaller, so the count rounds up to 600100016. The wait 1 before it passes because it is
  // measured at the frame length in force on its own line, the default.
  const Case cases[] = {
      {"dump\njump 1 2\n", 2, "unknown command 'jump'"},
      {"press 10\n", 1, "press takes 2 values (press X Y)"},
      {"press 10 20 30\n", 1, "press takes 2 values"},
      {"# x\ntap 1081 5\n", 2, "tap: '1081' is not an X from 0 to 1080"},
      {"tap 5 -1\n", 1, "'-1' is not a Y from 0 to 1920"},
      {"move 5 1e9\n", 1, "'1e9' is not a Y"},
      {"drag 1 2 3 nan\n", 1, "'nan' is not a Y"},
      {"\n\n\nframe 0\n", 4, "frame: '0' is not a frame length"},
      {"frame 2\n", 1, "at most 1"},
      // As a float this is 0 (or a subnormal): the wait after it would run no frames.
      {"frame 1e-40\nwait 1\n", 1, "frame: '1e-40' is not a frame length"},
      // Frames are counted at the float frame length the runner will step.
      {"frame 0.000001\nwait 100000\n", 2,
       "wait 100000 at frames of 1e-06 s is 100000000253 frames; one command runs at most "
       "600000000"},
      {"wait 1\nframe 0.00001\nwait 6001\n", 3, "is 600100016 frames"},
      {"frame 1.2e-38\nwait 100000\n", 2, "frames; one command runs at most 600000000"},
      {"wait -1\n", 1, "wait: '-1' is not a number of seconds"},
      {"wait soon\n", 1, "'soon'"},
      {"drag-slot 0 1 2\n", 1, "drag-slot takes 4 values (drag-slot R1 S1 R2 S2)"},
      {"tap-slot 0 -1\n", 1, "tap-slot: '-1' is not a whole number from 0 up"},
      {"tap-item 0.5 1\n", 1, "'0.5' is not a whole number"},
      {"button\n", 1, "button needs the name of the button's object"},
      {"button   # only a comment\n", 1, "button needs the name"},
      {"dump now\n", 1, "dump takes 0 values"},
      {"pref playerCoins\n", 1, "pref takes a key and a value (pref KEY VALUE)"},
      {"start menu\n", 1, "start takes one of level, launch, ad-lab"},
      {"pref NPA 1\nstart launch\n", 0, ""},  // set-up lines in any order: no error
      {"wait 1\nstart launch\n", 2, "start comes before every command but pref and flag"},
      {"pref coins 5\n", 1, "pref: 'coins' is not one of playerCoins, playerLevels"},
      {"pref playerCoins 2.5\n", 1, "pref: '2.5' is not a whole number"},
      {"pref playerCoins 99999999999\n", 1, "'99999999999' is not a whole number"},
      {"flag\n", 1, "flag takes one name (flag NAME)"},
      {"flag isTimerBooster\n", 1, "flag: 'isTimerBooster' is not one of isTimerBoosterLvl,"},
  };
  // The text of the script is streamed into the checks because all cases share these lines, and a
  // failure would otherwise not tell which row it came from.
  for (const Case& c : cases) {
    const ScenarioParse p = ParseScenario("play.txt", c.text);
    if (c.line == 0) {
      EXPECT_TRUE(p.ok()) << p.error;
      continue;
    }
    EXPECT_FALSE(p.ok()) << c.text;
    EXPECT_EQ(p.errorLine, c.line) << c.text;
    EXPECT_TRUE(p.commands.empty());
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the file name and line. The part in says may stand anywhere after
    // that.
    EXPECT_EQ(p.error.rfind("play.txt:" + std::to_string(c.line) + ": ", 0), 0u) << p.error;
    EXPECT_NE(p.error.find(c.says), std::string::npos) << "got: " << p.error;
  }
}

// Reading back what was written must give an equal recording, so a field added to the recording
// needs a value here that differs from its default, or losing it would go unnoticed.
TEST(ReplayFileTest, WritesAndReadsBackTheSameRecording) {
  Recording r;
  // The largest unsigned 64-bit number: reading it through a signed integer or a double would
  // change it.
  r.seed = 18446744073709551615u;
  r.level = 7;
  r.frames = 300;
  r.ads = "fill=0.5,watch=2";
  // A third and two thirds have no exact short decimal, so the writer must put down enough digits
  // to restore the same float. Frames 13 and 20 each hold two events, which must come back in the
  // order they were recorded.
  r.events = {{12, RecordedEvent::Kind::Down, {540.123456f, 960.5f}, 0},
              {13, RecordedEvent::Kind::Move, {1.0f / 3, 2.0f / 3}, 0},
              {13, RecordedEvent::Kind::Step, {}, 0.0171234f},
              {20, RecordedEvent::Kind::Up, {0, 1920}, 0},
              {20, RecordedEvent::Kind::Command, {}, 0, "ad-call ShowMrec"},
              {21, RecordedEvent::Kind::Command, {}, 0, "pref NPA 1"}};
  r.start = "launch";
  r.date = "2027-01-02";
  r.texts = {{"NPA", "0"}};
  r.prefs = {{"playerCoins", 29}, {"currentLevel", -1}};
  r.flags = {"isStarBoosterLvl"};
  std::ostringstream text;
  WriteRecording(r, text);
  const RecordingParse back = ParseRecording("run.txt", text.str());
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.recording, r) << text.str();
}

// As with scripts, the error must name the file and the line. Faults in what is present are
// reported where they stand; some can only be known at the end, and those carry the number after
// the last line.
TEST(ReplayFileTest, AMalformedFileIsNamedWithItsLine) {
  const std::string head = "shelfsort replay 1\nseed 4\nlevel 2\nframes 50\n";
  struct Case {
    std::string text;
    int line;
    std::string says;
  };
  const Case cases[] = {
      {"", 1, "the file is empty"},
      {"hello\n", 1, "not a shelfsort replay"},
      {"shelfsort replay 1\nseed x\n", 2, "seed needs a whole number"},
      {"shelfsort replay 1\nseed 1\nlevel 0\n", 3, "level needs a level number"},
      {"shelfsort replay 1\nseed 1\nlevel 1\n", 4, "the header lacks its frames line"},
      {head + "3 down 1\n", 5, "down needs two numbers, X and Y"},
      {head + "3 hover 1 2\n", 5, "'hover' is not an event"},
      {head + "0 up 1 2\n", 5, "'0' is neither a header line nor a frame number"},
      {head + "9 up 1 2\n8 down 1 2\n", 6, "frame 8 comes before frame 9"},
      {head + "9 step 0\n", 5, "step needs a frame length"},
      {head + "9 step 1e-40\n", 5, "step needs a frame length"},
      {"shelfsort replay 1\nseed 1\nlevel 1\nframes 9223372036854775807\n", 4,
       "frames needs a whole number from 0 to 600000000"},
      {head + "9 move inf 2\n", 5, "move needs two numbers"},
      {head + "51 up 1 2\n", 6, "an event at frame 51 comes after the last frame, 50"},
      {head + "pref playerCoins\n", 5, "pref needs a key and a whole number"},
      {head + "flag a b\n", 5, "flag needs one name"},
      {head + "ads fill=9\n", 5, "ads: \"fill\" must be a number from 0 to 1"},
      {head + "start menu\n", 5, "start needs level, launch or ad-lab"},
      {head + "date 2027-02-30\n", 5, "date needs a day as YYYY-MM-DD"},
      {head + "3 do tap 1 2\n", 5, "do needs one ads, ad-call, pref or flag command"},
      {head + "3 do ad-call Nothing\n", 5, "do needs one ads, ad-call, pref or flag command"},
  };
  for (const Case& c : cases) {
    const RecordingParse p = ParseRecording("run.txt", c.text);
    EXPECT_FALSE(p.ok()) << c.text;
    EXPECT_EQ(p.error.rfind("run.txt:" + std::to_string(c.line) + ": ", 0), 0u) << p.error;
    EXPECT_NE(p.error.find(c.says), std::string::npos) << "got: " << p.error;
  }
}

}  // namespace
}  // namespace app
