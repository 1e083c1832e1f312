// The command line of the game executable: which mode to run in and what to record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The exit code for a command line, script or replay file we cannot run.
inline constexpr int kUsageExitCode = 2;
// Frames a headless run takes when neither --frames nor --at says otherwise.
inline constexpr long kDefaultHeadlessFrames = 600;
inline constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
// The most frames any one thing may run: --frames, one script command, a replay. Beyond it a
// run would not end in any useful time (about 116 days of game time at 1/60 s a frame).
inline constexpr long kMaxRunFrames = 600'000'000;

struct Options {
  bool demo = false;
  bool coreDemo = false;  // the engine core's printed example
  bool headless = false;
  bool help = false;
  bool autoplay = false;
  bool stats = false;  // print frame work times at exit
  bool adLab = false;  // start on the ad test screen
  std::optional<std::uint64_t> seed;
  std::optional<int> level;  // counting from 1, as the caption shows
  std::optional<std::string> dataDir;
  std::optional<long> frames;
  std::string screenshot;    // empty: none
  std::optional<double> at;  // seconds of the run (game time, and on while an advert covers it)
  std::string record;        // empty: none
  std::string replay;        // empty: none
  std::string script;        // empty: none
  bool firstFrame = false;   // paint one frame, say so, stop: start-up timing
  double aspect = 16;        // the portrait screen is 9:aspect, 16 to 21 (1080 x 1920 at 16)
  std::string ads;           // "KEY=VALUE,..." for the ad network; empty: none
  std::string date;          // "YYYY-MM-DD": today for the daily puzzle; empty: the system clock

  // Scripts and replays step their own frames, so they never open a window.
  bool RunsHeadless() const { return headless || !script.empty() || !replay.empty(); }
};

// What the command line is checked against beyond its own spelling.
struct OptionLimits {
  int levelCount = 0;  // --level runs 1..levelCount; 0: not checked
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line is good
  bool ok() const { return error.empty(); }
};

// `args` without the program name. Accepts "--flag value" and "--flag=value".
ParsedOptions ParseOptions(const std::vector<std::string_view>& args,
                           const OptionLimits& limits = {});
// A web page's address query as flags: each "--key" or "--key=value" on its own. A link shared
// on carries keys of its own (fbclid, utm_source), so a key the game does not know is skipped;
// a value it cannot use is refused and named, and the game starts as if it had not been given
// (and with no flags at all when the flags left conflict).
struct AddressOptions {
  Options options;
  std::vector<std::string> unknown;  // the keys skipped, each once, in the address's order
  std::vector<std::string> errors;   // one line for each value refused
};
AddressOptions ParseAddressOptions(const std::vector<std::string_view>& args,
                                   const OptionLimits& limits = {});
std::string UsageText();

// Whether the files the run will write (--record, --screenshot) can be written, checked before
// the run starts so a long run cannot end in a file it cannot save. Empty when they can; else
// the fault, naming the flag. Leaves no file behind that was not there.
std::string CheckOutputFiles(const Options& options);

// The logical screen's height for a 9:aspect phone, 1080 pixels wide.
int ScreenHeightFor(double aspect);

// Headless runs step fixed frames: how many, and which one is captured (1-based, the frame
// whose end reaches --at, or the last one).
long HeadlessFrameCount(const Options& options);
long CaptureFrame(const Options& options);

}  // namespace app
