// The scenario runner for testers: a script of pointer commands, waits and dumps, one command a
// line, run headless against the gameplay scene.
//
//   frame SECONDS          the frame length from here on (default 1/60)
//   wait SECONDS           step frames until that much game time has passed
//   press X Y | move X Y | release X Y | tap X Y | drag X1 Y1 X2 Y2
//   drag-slot R1 S1 R2 S2  drag the item of front slot S1 of rack R1 onto front slot S2 of R2
//   tap-slot R S | tap-item R S
//   button NAME            press and release the interface button whose object is NAME
//   dump                   print one line of JSON
//   ads KEY=VALUE,...      the simulated ad network's settings from here on
//   ad-wait                step frames until no ad load is under way
//   ad-watch               watch the advert on screen until it pays, then close it
//   ad-close | ad-click    close the advert on screen now, or click the advert on screen
//   ad-call OPERATION      call an operation of the ad service, as a screen would
//   pref KEY VALUE         write a whole number under a preference key ("playerCoins" 29), or
//                          a text under a text key ("NPA" 1)
//   flag NAME              set a pre-level booster flag (isTimerBoosterLvl, isStarBoosterLvl,
//                          isHammerBoosterLvl)
//   start SCENE            where the run starts: level (the gameplay scene, the default),
//                          launch (the launch scene, as a player starts the app) or ad-lab
//   settle                 step frames until the board is at rest and the solver's word on it
//                          is in (the dead-end banner, if any, is up)
//   follow-hint            press the hint button (watching the advert if one covers the
//                          game), wait for the hint, drag it, settle
//
// The pref, flag and start commands at the top of a script run before the scene starts, so the
// run starts with them; later pref and flag ones act when the script reaches them, and a later
// start is refused.
//
// X and Y are logical pixels of the 1080 x 1920 screen, origin at the bottom-left, y up.
// Racks and front slots count from 0 in rack order. '#' starts a comment.
#pragma once

#include <array>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class GameSession;

struct ScenarioCommand {
  enum class Kind {
    Frame,
    Wait,
    Press,
    Move,
    Release,
    Tap,
    Drag,
    DragSlot,
    TapSlot,
    TapItem,
    Button,
    Dump,
    Ads,
    AdWait,
    AdWatch,
    AdClose,
    AdClick,
    AdCall,
    Pref,
    Flag,
    Start,
    Settle,
    FollowHint
  };
  Kind kind = Kind::Dump;
  int line = 0;
  std::array<double, 4> args{};  // numbers, in the order written
  std::string name;              // Button, Ads, AdCall: the rest of the line; Pref: the key; Flag;
                                 // Start: the scene
  std::string text{};            // Pref of a text key: the value
  bool operator==(const ScenarioCommand&) const = default;
};

struct ScenarioParse {
  std::vector<ScenarioCommand> commands;
  int errorLine = 0;  // 0 when good
  std::string error;  // "FILE:LINE: what is wrong"
  bool ok() const { return error.empty(); }
};

// A malformed line, or a wait longer than kMaxRunFrames frames at the frame length the script
// has set by then, refuses the whole script.
ScenarioParse ParseScenario(std::string_view fileName, std::string_view text);

// The whole-number preference keys that scripts write and recordings keep, and the pre-level
// booster flags by name (nullptr for a name that is none of them).
std::span<const std::string_view> ProgressKeys();
// The text preference keys ("NPA", the consent answer).
std::span<const std::string_view> TextPrefKeys();
// The scenes a run may start in ("level", "launch", "ad-lab").
std::span<const std::string_view> StartSceneNames();

// The command as a script line, for the commands a recording keeps: pref, flag, ads, ad-call.
std::string CommandLine(const ScenarioCommand& c);
bool* PreLevelFlag(std::string_view name);
std::span<const std::string_view> PreLevelFlagNames();

// The frames a wait of `seconds` steps at frames of `frame` seconds.
double WaitFrames(double seconds, float frame);

class ScenarioRunner {
 public:
  // Moves between the press and the release of a drag, one frame each, the last one over the
  // target: the item follows the pointer in its frame step, so the release finds it there.
  static constexpr int kDragSteps = 6;

  ScenarioRunner(GameSession& session, std::string fileName, std::ostream& out);

  // Runs the pref, flag and start commands at the top of the script, before the scene starts,
  // and returns how many it ran.
  std::size_t RunSetup(const std::vector<ScenarioCommand>& commands);
  // Where the script starts: "level" unless a start command said otherwise.
  const std::string& startScene() const { return start_; }

  // Runs every command from `first` on. An error (a rack, slot, item or button that is not there) stops the
  // run: the text names the file and line, empty when the script ran to its end.
  std::string Run(const std::vector<ScenarioCommand>& commands, std::size_t first = 0);

  float frameSeconds() const { return frame_; }

 private:
  std::string RunOne(const ScenarioCommand& c);
  void Press(double x, double y);
  void Move(double x, double y);
  void Release(double x, double y);
  void Drag(double x1, double y1, double x2, double y2);
  void Wait(double seconds);
  void Frame();
  // The advert commands.
  std::string RunAdCommand(const ScenarioCommand& c);
  std::string AdWait();
  std::string AdWatch();
  std::string AdClose();
  std::string AdClick();
  // The board help's commands.
  std::string Settle();
  std::string FollowHint();

  GameSession& session_;
  std::string file_;
  std::ostream& out_;
  float frame_;
  std::string start_ = "level";
  bool settingUp_ = false;
};

}  // namespace app
