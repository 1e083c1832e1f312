// Parsing the command line: every fault names the flag and the value it could not use.
#include "app/options.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <system_error>

#include "content/daily/daily_date.h"
#include "platform/ads/network_settings.h"

namespace app {
namespace {

// Beyond this a run would not end in any useful time; it also keeps frame counts in range.
constexpr double kMaxSeconds = double(kMaxRunFrames) / 60;

// One row of the table both parsers look flags up in; takesValue decides whether ApplyValue or
// ApplySwitch handles it.
struct Flag {
  std::string_view name;
  bool takesValue;
};

// A new flag needs a row here and a branch in ApplyValue or ApplySwitch: with the row alone it is
// accepted and changes nothing, since neither function reports a name it does not handle.
constexpr Flag kFlags[] = {
    {"--demo", false},     {"--core-demo", false}, {"--headless", false}, {"--help", false},
    {"--autoplay", false}, {"--seed", true},       {"--level", true},     {"--data-dir", true},
    {"--frames", true},    {"--screenshot", true}, {"--at", true},        {"--record", true},
    {"--replay", true},    {"--script", true},     {"--ads", true},       {"--first-frame", false},
    {"--stats", false},    {"--aspect", true},     {"--ad-lab", false},
    {"--date", true}};

// The match is exact, so --see and --Seed are both unknown. Null means unknown, and callers must
// test for it before reading takesValue.
const Flag* FindFlag(std::string_view name) {
  for (const Flag& f : kFlags)
    if (f.name == name) return &f;
  return nullptr;
}

std::string Quoted(std::string_view s) {
  return "'" + std::string(s) + "'";
}

// from_chars skips no leading space, and ptr must reach the end, so "12abc" stops at the 'a' and
// fails although 12 was read. A number too big for T fails through ec, and an unsigned T refuses a
// minus sign, which is how --seed turns down "-3". out may be written even on failure, so callers
// store it only after success.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Returns the fault, or an empty string once out is set. An empty name must be refused because
// Options uses the empty string for a file flag that was not given.
std::string FileValue(std::string_view flag, std::string_view value, std::string& out) {
  if (value.empty()) return std::string(flag) + ": the file name is empty";
  out = std::string(value);
  return {};
}

// Each branch assigns to o only once its value has passed, so a returned fault leaves o unchanged.
// A name with no branch falls through and returns no fault.
std::string ApplyValue(Options& o, std::string_view flag, std::string_view value,
                       const OptionLimits& limits) {
  if (flag == "--seed") {
    std::uint64_t seed = 0;
    if (!ParseWhole(value, seed)) return "--seed: " + Quoted(value) + " is not a whole number >= 0";
    o.seed = seed;
  } else if (flag == "--level") {
    int level = 0;
    // A levelCount of 0 leaves only the lower bound checked, and the message then ends in "up"
    // instead of a highest level.
    const bool counted = limits.levelCount > 0;
    if (!ParseWhole(value, level) || level < 1 || (counted && level > limits.levelCount))
      return "--level: " + Quoted(value) + " is not a level number from 1" +
             (counted ? " to " + std::to_string(limits.levelCount) : std::string(" up"));
    o.level = level;
  } else if (flag == "--data-dir") {
    if (value.empty()) return "--data-dir: the folder name is empty";
    o.dataDir = std::string(value);
  } else if (flag == "--frames") {
    long frames = 0;
    if (!ParseWhole(value, frames) || frames < 1 || frames > kMaxRunFrames)
      return "--frames: " + Quoted(value) + " is not a whole number from 1 to " +
             std::to_string(kMaxRunFrames);
    o.frames = frames;
  } else if (flag == "--at") {
    double seconds = 0;
    // from_chars reads "nan" as a double, and NaN compares false with both bounds, so without
    // isfinite it would slip through.
    if (!ParseWhole(value, seconds) || !std::isfinite(seconds) || seconds < 0 ||
        seconds > kMaxSeconds)
      return "--at: " + Quoted(value) + " is not a number of seconds from 0 to 1e7";
    o.at = seconds;
  } else if (flag == "--aspect") {
    double n = 0;
    if (!ParseWhole(value, n) || !std::isfinite(n) || n < 16 || n > 21)
      return "--aspect: " + Quoted(value) + " is not a portrait height for width 9, from 16 to 21";
    o.aspect = n;
  } else if (flag == "--screenshot") {
    return FileValue(flag, value, o.screenshot);
  } else if (flag == "--record") {
    return FileValue(flag, value, o.record);
  } else if (flag == "--replay") {
    return FileValue(flag, value, o.replay);
  } else if (flag == "--script") {
    return FileValue(flag, value, o.script);
  } else if (flag == "--date") {
    std::string error;
    if (!daily::ParseDate(std::string(value), error)) return "--date: " + error;
    o.date = std::string(value);
  } else if (flag == "--ads") {
    engine::ads::NetworkSettings check;
    if (std::string error = check.Apply(value); !error.empty()) return "--ads: " + error;
    o.ads = std::string(value);
  }
  return {};
}

void ApplySwitch(Options& o, std::string_view flag) {
  if (flag == "--demo") o.demo = true;
  if (flag == "--core-demo") o.coreDemo = true;
  if (flag == "--headless") o.headless = true;
  if (flag == "--help") o.help = true;
  if (flag == "--autoplay") o.autoplay = true;
  if (flag == "--first-frame") o.firstFrame = true;
  if (flag == "--stats") o.stats = true;
  if (flag == "--ad-lab") o.adLab = true;
}

// Gives the 1-based number of the first frame whose end reaches the time: 2 s is frame 120, and
// 0.02 s is 1.2 frames, so frame 2. The division may land a hair above a whole number, and without
// the 1e-6 ceil would then go one frame too far. Time 0 comes out as 0 and is raised to 1.
long FrameReaching(double seconds) {
  const long frame = long(std::ceil(seconds / kHeadlessFrameSeconds - 1e-6));
  return frame < 1 ? 1 : frame;
}

// Flags that each make sense alone but not together.
std::string Conflicts(const Options& o) {
  auto both = [](const char* a, const char* b) {
    return std::string(a) + " and " + b + " cannot be used together";
  };
  // The checks run in order and the first clash is the one reported: --replay with both --autoplay
  // and --seed names only --autoplay.
  if (o.autoplay && !o.script.empty()) return both("--autoplay", "--script");
  if (!o.replay.empty()) {
    if (o.autoplay) return both("--replay", "--autoplay");
    if (!o.script.empty()) return both("--replay", "--script");
    if (!o.record.empty()) return both("--replay", "--record");
    // This asks whether the optional is set, not whether it is nonzero, so --seed 0 is caught too.
    if (o.seed) return "--seed: a replay takes its seed from the file";
    if (o.level) return "--level: a replay takes its level from the file";
    if (o.frames) return "--frames: a replay runs the frames it recorded";
    if (!o.ads.empty()) return "--ads: a replay takes its ad settings from the file";
  }
  if (o.adLab) {
    for (auto [set, flag] : {std::pair{o.autoplay, "--autoplay"},
                             {!o.replay.empty(), "--replay"},
                             {o.level.has_value(), "--level"},
                             {o.demo, "--demo"}})
      if (set) return both("--ad-lab", flag);
  }
  if (o.demo) {
    for (auto [set, flag] : {std::pair{o.autoplay, "--autoplay"},
                             {!o.script.empty(), "--script"},
                             {!o.replay.empty(), "--replay"},
                             {!o.record.empty(), "--record"},
                             {o.level.has_value(), "--level"}})
      if (set) return both("--demo", flag);
  }
  if (!o.script.empty() && o.frames) return "--frames: a script says how long it runs";
  // --frames has to be refused here because HeadlessFrameCount looks at it before firstFrame and
  // could then run more than one frame.
  if (o.firstFrame) {
    for (auto [set, flag] : {std::pair{o.autoplay, "--autoplay"},
                             {!o.script.empty(), "--script"},
                             {!o.replay.empty(), "--replay"},
                             {!o.record.empty(), "--record"},
                             {o.frames.has_value(), "--frames"},
                             {!o.screenshot.empty(), "--screenshot"}})
      if (set) return both("--first-frame", flag);
  }
  // Compared in frames, not seconds: --frames 120 with --at 2 passes, as 2 s is frame 120, while
  // --frames 60 would end before the frame to capture.
  if (o.frames && o.at && FrameReaching(*o.at) > *o.frames) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", *o.at);
    return std::string("--at ") + seconds + " comes after the last of --frames " +
           std::to_string(*o.frames) + " (frames are 1/60 s)";
  }
  return {};
}

}  // namespace

// Stops at the first fault, so options then holds only the flags before it, and callers must check
// ok() first. Conflicts runs once, after the loop, so the order of the flags does not change which
// combinations are allowed.
ParsedOptions ParseOptions(const std::vector<std::string_view>& args, const OptionLimits& limits) {
  ParsedOptions result;
  Options& o = result.options;
  // Holds the table's names without values, so a repeat is found in either spelling: --level 1
  // --level=2 is refused.
  std::set<std::string_view> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const std::size_t eq = arg.find('=');
    // With no '=' eq is npos and the whole argument is the name. Only the first '=' splits, so
    // --ads=fill=0.5 keeps fill=0.5 as its value.
    const std::string_view name = arg.substr(0, eq);
    const Flag* flag = arg.starts_with("--") ? FindFlag(name) : nullptr;
    if (!flag) {
      result.error = arg.starts_with("-") ? "unknown flag " + Quoted(name)
                                          : "unexpected argument " + Quoted(arg);
      return result;
    }
    // The last of two values would win without a word: say which flag came twice instead.
    if (!seen.insert(flag->name).second) {
      result.error = std::string(name) + " is given more than once";
      return result;
    }
    if (!flag->takesValue) {
      if (eq != std::string_view::npos) {
        result.error = std::string(name) + " takes no value";
        return result;
      }
      ApplySwitch(o, name);
      continue;
    }
    std::string_view value;
    if (eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
      // Moves i past the value so the loop does not read it as a flag. Only a leading "--"
      // prevents this: --seed -3 takes "-3" and fails as a number, while --seed --headless is a
      // missing value. A value starting with two dashes must follow an '='.
      value = args[++i];
    } else {
      result.error = std::string(name) + " needs a value";
      return result;
    }
    result.error = ApplyValue(o, name, value, limits);
    // The return is needed here, because the next value or Conflicts would overwrite error and
    // lose this fault.
    if (!result.ok()) return result;
  }
  result.error = Conflicts(o);
  return result;
}

namespace {
// Tries the real open, which also finds faults such as a missing parent folder. An empty path
// means the flag was not given and passes.
std::string CheckOutputFile(std::string_view flag, const std::string& path) {
  if (path.empty()) return {};
  namespace fs = std::filesystem;
  std::error_code ec;
  // Read before the probe, since opening for append creates a missing file and would make the
  // answer yes.
  const bool existed = fs::exists(fs::symlink_status(path, ec));
  if (existed && fs::is_directory(path, ec))
    return std::string(flag) + ": cannot write '" + path + "' (it is a folder)";
  // Cleared so that a value left by an earlier call is not printed as the reason for this failure.
  errno = 0;
  {
    // Appending touches nothing of a file that is there already.
    std::ofstream probe(path, std::ios::binary | std::ios::app);
    if (!probe) {
      const int why = errno;
      return std::string(flag) + ": cannot write '" + path + "'" +
             (why ? " (" + std::string(std::strerror(why)) + ")" : std::string());
    }
  }
  // The probe's scope has ended and closed the file, which matters on platforms that will not
  // delete an open one. A failed removal is not reported.
  if (!existed) fs::remove(path, ec);
  return {};
}
}  // namespace

std::string CheckOutputFiles(const Options& o) {
  if (std::string e = CheckOutputFile("--record", o.record); !e.empty()) return e;
  return CheckOutputFile("--screenshot", o.screenshot);
}

// Goes on after a fault, so one bad value does not cost the others. A value must follow an '=', as
// the next argument is not taken for one. A key given twice is not refused: the last value that
// passes wins. Conflicts sees only what was accepted, so a refused value cannot cause a clash.
AddressOptions ParseAddressOptions(const std::vector<std::string_view>& args,
                                   const OptionLimits& limits) {
  AddressOptions result;
  Options& o = result.options;
  for (const std::string_view arg : args) {
    const std::size_t eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    const Flag* flag = arg.starts_with("--") ? FindFlag(name) : nullptr;
    if (!flag) {
      // The dashes come off to give the address's own key; a bare "--" leaves an empty one.
      std::string key(name.starts_with("--") ? name.substr(2) : name);
      if (std::find(result.unknown.begin(), result.unknown.end(), key) == result.unknown.end())
        result.unknown.push_back(std::move(key));
      continue;
    }
    if (!flag->takesValue) {
      if (eq != std::string_view::npos)
        result.errors.push_back(std::string(name) + " takes no value");
      else
        ApplySwitch(o, name);
      continue;
    }
    if (eq == std::string_view::npos) {
      result.errors.push_back(std::string(name) + " needs a value");
      continue;
    }
    // Tried on a copy that replaces o only on success: after --level=3, a refused --aspect=22
    // leaves the level at 3 and the aspect at 16.
    Options trial = o;
    if (std::string error = ApplyValue(trial, name, arg.substr(eq + 1), limits); !error.empty())
      result.errors.push_back(std::move(error));
    else
      o = std::move(trial);
  }
  if (std::string conflict = Conflicts(o); !conflict.empty()) {
    result.errors.push_back(std::move(conflict));
    // Every accepted flag goes, not just the clashing pair: --demo --level=2 --seed=7 starts
    // without the seed too.
    o = Options{};
  }
  return result;
}

// Kept in step by hand: nothing ties this text to kFlags, to the bounds in ApplyValue or to
// kDefaultHeadlessFrames, so a change there must be repeated here. The tests look for some of its
// phrases.
std::string UsageText() {
  return "usage: shelfsort [--headless] [--level N] [--seed N] [--autoplay] [--frames N]\n"
         "                 [--screenshot FILE [--at SECONDS]] [--record FILE | --replay FILE]\n"
         "                 [--script FILE] [--data-dir DIR] [--ads KEY=VALUE,...] [--first-frame]\n"
         "                 [--stats] [--aspect N] [--date YYYY-MM-DD] [--ad-lab] [--demo]\n"
         "                 [--core-demo] [--help]\n"
         "With no flags the game opens its window at the launch scene, as a phone starts it;\n"
         "--level goes straight to a level. With no display it runs headless.\n"
         "  --headless         no window: step fixed 1/60 s frames as fast as possible\n"
         "  --level N          play level N, counting from 1 as the caption shows\n"
         "  --seed N           seed the random generator (printed at start), to replay a run\n"
         "  --autoplay         the solver plays through the pointer: press, drag, release;\n"
         "                     headless, the run ends once the level is won\n"
         "  --frames N         stop after N frames (headless default: 600, or until --at)\n"
         "  --screenshot FILE  save a frame as PNG\n"
         "  --at SECONDS       the run's time at that frame (game time, which also runs on\n"
         "                     while an advert covers the game; default: the last frame)\n"
         "  --record FILE      write the run's pointer events, frame by frame, to FILE\n"
         "  --replay FILE      play a recorded run again, headless, with its seed and level\n"
         "  --script FILE      run a scenario script headless (one command a line, # comments):\n"
         "                       frame SECONDS | wait SECONDS | press X Y | move X Y |\n"
         "                       release X Y | tap X Y | drag X1 Y1 X2 Y2 |\n"
         "                       drag-slot R1 S1 R2 S2 | tap-slot R S | tap-item R S |\n"
         "                       button NAME | dump | pref KEY VALUE | flag NAME |\n"
         "                       start level|launch|ad-lab (at the top)\n"
         "                     and the adverts: ads KEY=VALUE,... | ad-wait | ad-watch |\n"
         "                       ad-close | ad-click | ad-call OPERATION\n"
         "                     X and Y are pixels of the 1080 x 1920 screen, origin at the\n"
         "                     bottom-left, y up; racks and front slots count from 0\n"
         "  --data-dir DIR     the folder of the preference store (default:\n"
         "                     $XDG_DATA_HOME/shelfsort or ~/.local/share/shelfsort)\n"
         "  --ads KEY=VALUE,...  how the simulated ad network behaves: fill=0..1,\n"
         "                     latency=S or MIN-MAX, watch=S, fail-open=0..1, reward-reports=N\n"
         "                     (defaults fill=1,latency=0.2-1.5,watch=5,fail-open=0)\n"
         "  --aspect N         a 9:N portrait phone, N from 16 (the default) to 21, e.g. 19.5: "
         "the\n"
         "                     screen is 1080 wide and 1080 * N / 9 high\n"
         "  --date YYYY-MM-DD  the day the daily puzzle and its streak take as today\n"
         "                     (default: the system clock's local date)\n"
         "  --first-frame      paint one frame (headless too), print 'first frame presented'\n"
         "                     and stop: what tools/startup_time times\n"
         "  --stats            at exit, print the frames run and the mean, 99th percentile and\n"
         "                     worst time a frame took to work out (without waits)\n"
         "  --ad-lab           the ad test screen: a button for each advert, the ad\n"
         "                     inspector, the network's settings and the ad log\n"
         "  --demo             run the engine's demo scene instead of the game\n"
         "  --core-demo        print the engine core's example: routines, a delayed call, a\n"
         "                     scene change\n"
         "  --help             show this text\n";
}

// Width 9 becomes 1080, so one unit of aspect is 120 pixels: 16 gives 1920 and 19.5 gives 2340.
// Other fractions go to the nearest pixel.
int ScreenHeightFor(double aspect) {
  return int(std::lround(1080.0 * aspect / 9.0));
}

// The order sets the priority: --frames wins over --at, so --frames 200 --at 2 runs on to 200
// after the captured frame 120.
long HeadlessFrameCount(const Options& o) {
  if (o.frames) return *o.frames;
  if (o.firstFrame) return 1;
  if (o.at) return FrameReaching(*o.at);
  return kDefaultHeadlessFrames;
}

// Without --at this is the run's last frame. When --frames is given too, Conflicts has made sure
// the result does not exceed it.
long CaptureFrame(const Options& o) {
  return o.at ? FrameReaching(*o.at) : HeadlessFrameCount(o);
}

}  // namespace app
