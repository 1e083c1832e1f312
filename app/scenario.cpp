// Reading scenario scripts and running them through the pointer, one event a frame.
#include "app/scenario.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <system_error>

#include "ads/ads_manager.h"
#include "app/game_session.h"
#include "app/live_board.h"
#include "app/options.h"
#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_slot.h"
#include "platform/ads/network_settings.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/button.h"
#include "platform/present/button_lookup.h"
#include "platform/present/rect_transform.h"
#include "progress/player_pref_controller.h"

namespace app {
namespace {

using Kind = ScenarioCommand::Kind;

// Both edges count as on the screen. The messages in CheckArg spell out 1080 and 1920, so they
// have to change along with these.
constexpr double kScreenWidth = 1080, kScreenHeight = 1920;
// CheckArg's messages also repeat this limit and the next one as text.
constexpr double kLongestFrame = 1.0;
constexpr double kLongestWait = 1e5;

// Says how one value of a command is checked. CheckArg has a case for each, and the same kind may
// be used several times in one command, as in drag.
enum class Arg { X, Y, Index, FrameSeconds, WaitSeconds };

// `args` fixes both how many values follow the word and how each is checked. It is empty for
// commands without values and for those whose rest ParseLine reads in a branch of its own.
struct Syntax {
  std::string_view word;
  Kind kind;
  std::vector<Arg> args;
  std::string_view usage;
};

// Built on the first call and kept for the life of the program, so ParseLine can hold a pointer to
// an entry. A new command needs a row here and a case in ScenarioRunner::RunOne; one with free
// text also needs a branch in ParseLine.
const std::vector<Syntax>& Commands() {
  static const std::vector<Syntax> commands = {
      {"frame", Kind::Frame, {Arg::FrameSeconds}, "frame SECONDS"},
      {"wait", Kind::Wait, {Arg::WaitSeconds}, "wait SECONDS"},
      {"press", Kind::Press, {Arg::X, Arg::Y}, "press X Y"},
      {"move", Kind::Move, {Arg::X, Arg::Y}, "move X Y"},
      {"release", Kind::Release, {Arg::X, Arg::Y}, "release X Y"},
      {"tap", Kind::Tap, {Arg::X, Arg::Y}, "tap X Y"},
      {"drag", Kind::Drag, {Arg::X, Arg::Y, Arg::X, Arg::Y}, "drag X1 Y1 X2 Y2"},
      {"drag-slot",
       Kind::DragSlot,
       {Arg::Index, Arg::Index, Arg::Index, Arg::Index},
       "drag-slot R1 S1 R2 S2"},
      {"tap-slot", Kind::TapSlot, {Arg::Index, Arg::Index}, "tap-slot R S"},
      {"tap-item", Kind::TapItem, {Arg::Index, Arg::Index}, "tap-item R S"},
      {"button", Kind::Button, {}, "button NAME"},
      {"dump", Kind::Dump, {}, "dump"},
      {"ads", Kind::Ads, {}, "ads KEY=VALUE,..."},
      {"ad-wait", Kind::AdWait, {}, "ad-wait"},
      {"ad-watch", Kind::AdWatch, {}, "ad-watch"},
      {"ad-close", Kind::AdClose, {}, "ad-close"},
      {"ad-click", Kind::AdClick, {}, "ad-click"},
      {"ad-call", Kind::AdCall, {}, "ad-call OPERATION"},
      {"pref", Kind::Pref, {}, "pref KEY VALUE"},
      {"flag", Kind::Flag, {}, "flag NAME"},
      {"start", Kind::Start, {}, "start level|launch|ad-lab"},
      {"settle", Kind::Settle, {}, "settle"},
      {"follow-hint", Kind::FollowHint, {}, "follow-hint"},
  };
  return commands;
}

// The whole-number preference keys a script may write.
constexpr std::string_view kPrefKeys[] = {
    "playerCoins",    "playerLevels",    "currentLevel",       "freezePower",   "shufflePower",
    "matchPower",     "lvlTimerPower",   "lvlStarPower",       "lvlMatchPower", "firstTimePlay",
    "isStopTheMusic", "isStopTheVolume", "isStopTheVibration", "freeHintLevel", "freeUndoLevel",
    "dailyLastDay",   "dailyStreak",     "dailyPaidDay",       "reduceMotion",  "biggerGoods"};

// The text keys: the consent screen's answer.
constexpr std::string_view kTextPrefKeys[] = {"NPA"};

// The replay reader checks its "start" line against this list too, through StartSceneNames.
constexpr std::string_view kStartScenes[] = {"level", "launch", "ad-lab"};

// Used for messages and for PreLevelFlagNames, while PreLevelFlag decides whether a name is
// accepted. A new flag has to be added in both places.
constexpr std::string_view kFlagNames[] = {"isTimerBoosterLvl", "isStarBoosterLvl",
                                           "isHammerBoosterLvl"};

// Puts the separator before each item but the first, so two names come out as "level, launch" and
// an empty list as an empty string.
std::string Joined(std::span<const std::string_view> list) {
  std::string out;
  for (std::string_view item : list) {
    if (!out.empty()) out += ", ";
    out += item;
  }
  return out;
}

// Counting the carriage return as space lets scripts with CR LF line ends read like the others.
bool Space(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// The result is a view into the same characters, so it lasts only as long as they do.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && Space(s.front())) s.remove_prefix(1);
  while (!s.empty() && Space(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && Space(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !Space(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole text has to be a number: "12x" fails on the end pointer, and "inf" and "nan", which
// from_chars accepts, fail on isfinite. `out` may be written even when the answer is false.
bool Number(std::string_view text, double& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size() &&
         std::isfinite(out);
}

// Empty when `text` is good for `arg`; else why not.
std::string CheckArg(Arg arg, std::string_view text, double& out) {
  const std::string quoted = "'" + std::string(text) + "'";
  switch (arg) {
    case Arg::X:
      if (!Number(text, out) || out < 0 || out > kScreenWidth)
        return quoted + " is not an X from 0 to 1080";
      break;
    case Arg::Y:
      if (!Number(text, out) || out < 0 || out > kScreenHeight)
        return quoted + " is not a Y from 0 to 1920";
      break;
    // Read as an int and not as a double, so "1.5" is refused at the point. It is then kept in the
    // double `args`, which holds any int exactly, and RunOne casts it back without loss.
    case Arg::Index: {
      int index = 0;
      auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
      if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || index < 0)
        return quoted + " is not a whole number from 0 up";
      out = index;
      break;
    }
    case Arg::FrameSeconds: {
      // The runner steps floats: judged as a float, 1e-40 is no frame at all.
      const float seconds = Number(text, out) ? float(out) : 0;
      if (!std::isnormal(seconds) || seconds < 0 || seconds > kLongestFrame)
        return quoted + " is not a frame length in seconds, more than 0 and at most 1";
      // Stores the rounded float, not the double that was read, so CheckFrames and the runner get
      // exactly the length that was judged here.
      out = seconds;
      break;
    }
    case Arg::WaitSeconds:
      if (!Number(text, out) || out < 0 || out > kLongestWait)
        return quoted + " is not a number of seconds from 0 to 100000";
      break;
  }
  return {};
}

// Empty when the rest of an `ads` or `ad-call` line is good; else why not.
std::string CheckAdLine(Kind kind, const std::string& rest, const std::string& usage) {
  // The settings are tried on an object that is then dropped, so a bad line is found while
  // parsing, before any command has run.
  if (kind == Kind::Ads) {
    if (rest.empty()) return "ads needs KEY=VALUE settings" + usage;
    engine::ads::NetworkSettings check;
    if (std::string error = check.Apply(rest); !error.empty()) return "ads: " + error + usage;
    return {};
  }
  if (!AdsManager::IsOperationName(rest))
    return "ad-call: '" + rest + "' is not an operation of the ad service" + usage;
  return {};
}

// Empty when the line is a good command, which is then in `out`.
std::string ParseLine(std::string_view line, ScenarioCommand& out) {
  // `words[0]` is read without a test, so the line must hold at least one word; ParseScenario
  // skips blank lines before it calls this. Commands with free text or names have branches of
  // their own, and the rest go through the argument table at the end.
  const std::vector<std::string_view> words = Words(line);
  const Syntax* syntax = nullptr;
  for (const Syntax& s : Commands())
    if (s.word == words[0]) syntax = &s;
  if (!syntax) return "unknown command '" + std::string(words[0]) + "'";
  out.kind = syntax->kind;
  const std::string usage = " (" + std::string(syntax->usage) + ")";
  if (syntax->kind == Kind::Pref) {
    if (words.size() != 3) return "pref takes a key and a value" + usage;
    if (std::find(std::begin(kTextPrefKeys), std::end(kTextPrefKeys), words[1]) !=
        std::end(kTextPrefKeys)) {
      // A filled `text` is what marks a text preference later: CommandLine and RunOne both look at
      // it to choose between text and number. A word from Words is not empty, so the mark holds.
      out.name = std::string(words[1]);
      out.text = std::string(words[2]);
      return {};
    }
    if (std::find(std::begin(kPrefKeys), std::end(kPrefKeys), words[1]) == std::end(kPrefKeys))
      return "pref: '" + std::string(words[1]) + "' is not one of " + Joined(kPrefKeys) + ", " +
             Joined(kTextPrefKeys);
    // from_chars reports a value outside int as an error, so a number too large is refused like a
    // word that is no number.
    int value = 0;
    const std::string_view text = words[2];
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size())
      return "pref: '" + std::string(text) + "' is not a whole number" + usage;
    out.name = std::string(words[1]);
    out.args[0] = value;
    return {};
  }
  if (syntax->kind == Kind::Flag) {
    if (words.size() != 2) return "flag takes one name" + usage;
    // Checking the name here is what lets RunOne write through the pointer from PreLevelFlag
    // without a null test.
    if (!PreLevelFlag(words[1]))
      return "flag: '" + std::string(words[1]) + "' is not one of " + Joined(kFlagNames);
    out.name = std::string(words[1]);
    return {};
  }
  if (syntax->kind == Kind::Start) {
    if (words.size() != 2 ||
        std::find(std::begin(kStartScenes), std::end(kStartScenes), words[1]) ==
            std::end(kStartScenes))
      return "start takes one of " + Joined(kStartScenes) + usage;
    out.name = std::string(words[1]);
    return {};
  }
  if (syntax->kind == Kind::Button) {
    // The name is the rest of the line and not one word, so "button Play Again" looks for "Play
    // Again" with its space kept. The trimmed line begins with the command word, so cutting that
    // word's length leaves just the name.
    out.name = std::string(Trim(Trim(line).substr(words[0].size())));
    if (out.name.empty()) return "button needs the name of the button's object" + usage;
    return {};
  }
  if (syntax->kind == Kind::Ads || syntax->kind == Kind::AdCall) {
    out.name = std::string(Trim(Trim(line).substr(words[0].size())));
    return CheckAdLine(syntax->kind, out.name, usage);
  }
  // The command word is not counted as a value. Commands with an empty list land here too, so
  // "dump now" is refused with "dump takes 0 values (dump)".
  if (words.size() - 1 != syntax->args.size())
    return std::string(syntax->word) + " takes " + std::to_string(syntax->args.size()) +
           (syntax->args.size() == 1 ? " value" : " values") + usage;
  // Word i + 1 fills argument i, and the first bad one ends the line: "tap 2000 5" gives "tap:
  // '2000' is not an X from 0 to 1080 (tap X Y)".
  for (std::size_t i = 0; i < syntax->args.size(); ++i) {
    std::string error = CheckArg(syntax->args[i], words[i + 1], out.args[i]);
    if (!error.empty()) return std::string(syntax->word) + ": " + error + usage;
  }
  return {};
}

// Keeps the frame length as the script sets it, so a wait can be told its frames before
// anything runs; empty when the command stays within kMaxRunFrames.
std::string CheckFrames(const ScenarioCommand& c, float& frame) {
  // Must see the commands in script order, since `frame` carries the length from one to the next:
  // the same wait can pass after a long frame and fail after a short one.
  if (c.kind == Kind::Frame) frame = float(c.args[0]);
  if (c.kind != Kind::Wait) return {};
  // Counts with the function ScenarioRunner::Wait uses, so the number judged here is worked out
  // just as the run does it.
  const double frames = WaitFrames(c.args[0], frame);
  if (frames <= double(kMaxRunFrames)) return {};
  char text[160];  // room for the 43 digits of the most frames a float frame length gives
  std::snprintf(text, sizeof text,
                "wait %g at frames of %g s is %.0f frames; one command runs at most ", c.args[0],
                double(frame), frames);
  return text + std::to_string(kMaxRunFrames);
}

}  // namespace

std::span<const std::string_view> ProgressKeys() {
  return kPrefKeys;
}

std::span<const std::string_view> TextPrefKeys() {
  return kTextPrefKeys;
}

std::span<const std::string_view> StartSceneNames() {
  return kStartScenes;
}

// The reverse of ParseLine for the four kinds a recording keeps as "do" lines, so the text has to
// parse back to the same command. A whole-number pref is cast to int first, giving "pref
// playerCoins 20" and not "20.000000". Other kinds give an empty string.
std::string CommandLine(const ScenarioCommand& c) {
  switch (c.kind) {
    case Kind::Pref:
      return "pref " + c.name + " " + (c.text.empty() ? std::to_string(int(c.args[0])) : c.text);
    case Kind::Flag:
      return "flag " + c.name;
    case Kind::Ads:
      return "ads " + c.name;
    case Kind::AdCall:
      return "ad-call " + c.name;
    default:
      return {};
  }
}

std::span<const std::string_view> PreLevelFlagNames() {
  return kFlagNames;
}

// The pointer leads to the static flag itself, so writing through it sets the flag for the whole
// program. Null means the name is unknown, and ParseLine relies on that to refuse it.
bool* PreLevelFlag(std::string_view name) {
  if (name == "isTimerBoosterLvl") return &PlayerPrefController::isTimerBoosterLvl;
  if (name == "isStarBoosterLvl") return &PlayerPrefController::isStarBoosterLvl;
  if (name == "isHammerBoosterLvl") return &PlayerPrefController::isHammerBoosterLvl;
  return nullptr;
}

// Rounds up, so a wait lasts at least the time asked for: 1.1 s at 0.25 s a frame is 4.4, hence 5
// frames. The small subtraction absorbs float rounding: 0.7 as a float is slightly under 0.7, so
// without it a wait of 0.7 s at that length would take 2 frames and not 1.
double WaitFrames(double seconds, float frame) {
  return std::max(0.0, std::ceil(seconds / frame - 1e-6));
}

// All or nothing: the first fault empties the command list, so no part of a bad script can be run.
// The frame length starts at the same value as the runner's, which keeps the check on waits in
// step with the run.
ScenarioParse ParseScenario(std::string_view fileName, std::string_view text) {
  ScenarioParse result;
  float frame = float(kHeadlessFrameSeconds);
  int number = 0;
  bool begun = false;  // a command past the set-up at the top has been read
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    // The cut comes before anything else looks at the line, so no name or value can contain a '#'.
    // The line number has already moved on, so comment lines are counted.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    if (Trim(line).empty()) continue;
    ScenarioCommand command;
    command.line = number;
    std::string error = ParseLine(line, command);
    // Checked only for a line that parsed, because a failed one may have left its arguments half
    // filled.
    if (error.empty()) error = CheckFrames(command, frame);
    // RunSetup stops at the first command that is not pref, flag or start, so a start further down
    // would come too late for it. "pref" then "start launch" passes; "tap 5 5" then "start launch"
    // is refused.
    if (error.empty() && command.kind == Kind::Start && begun)
      error = "start comes before every command but pref and flag (the run has begun)";
    if (command.kind != Kind::Pref && command.kind != Kind::Flag && command.kind != Kind::Start)
      begun = true;
    if (!error.empty()) {
      result.commands.clear();
      result.errorLine = number;
      result.error = std::string(fileName) + ":" + std::to_string(number) + ": " + error;
      return result;
    }
    result.commands.push_back(std::move(command));
  }
  return result;
}

// ---------------------------------------------------------------- running

ScenarioRunner::ScenarioRunner(GameSession& session, std::string fileName, std::ostream& out)
    : session_(session),
      file_(std::move(fileName)),
      out_(out),
      frame_(float(kHeadlessFrameSeconds)) {}

// Runs the leading pref, flag and start commands and returns the index of the first one left,
// which is what Run takes as `first`. While `settingUp_` is true, RunOne does not note prefs and
// flags as commands of the run. The results are dropped because these three kinds report no
// errors.
std::size_t ScenarioRunner::RunSetup(const std::vector<ScenarioCommand>& commands) {
  std::size_t n = 0;
  settingUp_ = true;
  while (n < commands.size() && (commands[n].kind == Kind::Pref || commands[n].kind == Kind::Flag ||
                                 commands[n].kind == Kind::Start))
    RunOne(commands[n++]);
  settingUp_ = false;
  return n;
}

// Stops at the first command that fails and leaves the rest undone. The message carries the line
// number ParseScenario stored in the command, so it points into the script and not at an index.
std::string ScenarioRunner::Run(const std::vector<ScenarioCommand>& commands, std::size_t first) {
  for (std::size_t i = first; i < commands.size(); ++i) {
    const ScenarioCommand& c = commands[i];
    if (std::string error = RunOne(c); !error.empty())
      return file_ + ":" + std::to_string(c.line) + ": " + error;
  }
  return {};
}

// Names such as slots and buttons are looked up when their command runs, so they are judged by
// what is on the board or screen at that moment. An empty answer means success; otherwise it is
// the reason, to which Run adds file and line.
std::string ScenarioRunner::RunOne(const ScenarioCommand& c) {
  const auto& a = c.args;
  engine::Engine& engine = session_.engine();
  // Fetched anew for each command and null when no level is up. Commands that need a board find
  // that out through `slot`; the others work without one.
  const LevelController* level = LevelController::Instance.get();
  // Turns a missing board or a bad index into a message, so a caller may use `out` only when the
  // answer is empty.
  auto slot = [&](int r, int s, RackSlot*& out) -> std::string {
    if (!level) return "there is no board in play";
    out = FrontSlot(*level, r, s);
    if (!out)
      return "rack " + std::to_string(r) + " has no front slot " + std::to_string(s) + " (" +
             std::to_string(level->rackControllers.size()) + " racks)";
    return {};
  };
  // Goes through `slot` first and then also wants goods in it. `at` is the point to press, and
  // `goods` is filled only for a caller that asks, as drag-slot does.
  auto item = [&](int r, int s, engine::Vec2& at,
                  const GoodsItem** goods = nullptr) -> std::string {
    RackSlot* found = nullptr;
    if (std::string e = slot(r, s, found); !e.empty()) return e;
    const GoodsItem* g = found->item.get();
    if (!g)
      return "front slot " + std::to_string(s) + " of rack " + std::to_string(r) +
             " holds no goods";
    at = PressPointOf(engine, *g);
    if (goods) *goods = g;
    return {};
  };
  switch (c.kind) {
    case Kind::Frame:
      // Runs no frame; it sets the length of those that follow, until another frame command
      // changes it.
      frame_ = float(a[0]);
      break;
    case Kind::Wait:
      Wait(a[0]);
      break;
    case Kind::Press:
      Press(a[0], a[1]);
      break;
    case Kind::Move:
      Move(a[0], a[1]);
      break;
    case Kind::Release:
      Release(a[0], a[1]);
      break;
    case Kind::Tap:
      // Down and up each step the session once, so a tap takes two frames and the press is played
      // before the release arrives.
      Press(a[0], a[1]);
      Release(a[0], a[1]);
      break;
    case Kind::Drag:
      Drag(a[0], a[1], a[2], a[3]);
      break;
    case Kind::DragSlot: {
      engine::Vec2 from;
      const GoodsItem* goods = nullptr;
      RackSlot* to = nullptr;
      // Both ends are settled before the pointer goes down, so a wrong slot number ends the
      // command without leaving a drag half done. The release point is worked out from the goods
      // and the place they were gripped as well as the target slot.
      if (std::string e = item(int(a[0]), int(a[1]), from, &goods); !e.empty()) return e;
      if (std::string e = slot(int(a[2]), int(a[3]), to); !e.empty()) return e;
      const engine::Vec2 at = ReleasePointFor(engine, *goods, from, *to);
      Drag(from.x, from.y, at.x, at.y);
      break;
    }
    case Kind::TapSlot: {
      // Aims at the slot itself, so unlike tap-item it also works on an empty one.
      RackSlot* s = nullptr;
      if (std::string e = slot(int(a[0]), int(a[1]), s); !e.empty()) return e;
      const engine::Vec2 at = ScreenOf(engine, s->object());
      Press(at.x, at.y);
      Release(at.x, at.y);
      break;
    }
    case Kind::TapItem: {
      engine::Vec2 at;
      if (std::string e = item(int(a[0]), int(a[1]), at); !e.empty()) return e;
      Press(at.x, at.y);
      Release(at.x, at.y);
      break;
    }
    case Kind::Button: {
      const engine::Button* button = engine::FindButton(engine, c.name);
      // A button that isn't found and one without a centre on the screen both end as nullopt and
      // share one message.
      const auto at = button ? engine::ScreenCentre(button->object()) : std::nullopt;
      if (!at) return "no button named '" + c.name + "' is on screen";
      Press(at->x, at->y);
      Release(at->x, at->y);
      break;
    }
    case Kind::Dump:
      // endl flushes, so the dump is written out before the next command runs.
      out_ << session_.Dump() << std::endl;
      break;
    case Kind::Pref:
      // Past the set-up the change has to be noted, or a replay would not make it at this frame.
      // During set-up it belongs to the state the run starts from.
      if (!settingUp_) session_.NoteCommand(CommandLine(c));
      if (c.text.empty())
        PlayerPrefController::Store().SetInt(c.name, int(a[0]));
      else
        PlayerPrefController::Store().SetString(c.name, c.text);
      break;
    case Kind::Flag:
      if (!settingUp_) session_.NoteCommand(CommandLine(c));
      *PreLevelFlag(c.name) = true;
      break;
    case Kind::Start:
      // Only keeps the name; no frame is run and nothing else in the session is touched here.
      start_ = c.name;
      break;
    case Kind::Settle:
      return Settle();
    case Kind::FollowHint:
      return FollowHint();
    case Kind::Ads:
    case Kind::AdWait:
    case Kind::AdWatch:
    case Kind::AdClose:
    case Kind::AdClick:
    case Kind::AdCall:
      return RunAdCommand(c);
  }
  return {};
}

// The pointer commands and Wait move time through here, so they all use the length the last frame
// command set.
void ScenarioRunner::Frame() {
  session_.Step(frame_);
}

// The event is handed over before the step, so the frame that follows is the one that sees it.
// Move and Release keep the same order.
void ScenarioRunner::Press(double x, double y) {
  session_.PointerDown({float(x), float(y)});
  Frame();
}

void ScenarioRunner::Move(double x, double y) {
  session_.PointerMove({float(x), float(y)});
  Frame();
}

void ScenarioRunner::Release(double x, double y) {
  session_.PointerUp({float(x), float(y)});
  Frame();
}

// Takes kDragSteps + 2 frames: the press, the moves and the release. Move i goes i / kDragSteps of
// the way, so halfway from 100 to 300 the x is 200. Starting at 1 skips a move onto the press
// point, and the last move already reaches the end, so the release adds no jump.
void ScenarioRunner::Drag(double x1, double y1, double x2, double y2) {
  Press(x1, y1);
  for (int i = 1; i <= kDragSteps; ++i) {
    const double t = double(i) / kDragSteps;
    Move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
  }
  Release(x2, y2);
}

void ScenarioRunner::Wait(double seconds) {
  // WaitFrames gives a whole number that is not negative, so the cast drops no fraction; "wait 0"
  // runs no frame. CheckFrames has held the count to kMaxRunFrames during parsing.
  const long frames = long(WaitFrames(seconds, frame_));
  for (long i = 0; i < frames; ++i) Frame();
}

}  // namespace app
