// Parsing the command line: every fault names the flag and the value it could not use.
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace app {
namespace {

// Beyond this a run would not end in any useful time; it also keeps frame counts in range.
constexpr double kMaxSeconds = 1e7;

struct Flag {
  std::string_view name;
  bool takesValue;
};

constexpr Flag kFlags[] = {{"--demo", false}, {"--headless", false}, {"--help", false},
                           {"--seed", true},  {"--frames", true},    {"--screenshot", true},
                           {"--at", true}};

const Flag* FindFlag(std::string_view name) {
  for (const Flag& f : kFlags)
    if (f.name == name) return &f;
  return nullptr;
}

std::string Quoted(std::string_view s) {
  return "'" + std::string(s) + "'";
}

template <class T>
bool ParseWhole(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

std::string ApplyValue(Options& o, std::string_view flag, std::string_view value) {
  if (flag == "--seed") {
    std::uint64_t seed = 0;
    if (!ParseWhole(value, seed)) return "--seed: " + Quoted(value) + " is not a whole number >= 0";
    o.seed = seed;
  } else if (flag == "--frames") {
    long frames = 0;
    if (!ParseWhole(value, frames) || frames < 1 ||
        double(frames) * kHeadlessFrameSeconds > kMaxSeconds)
      return "--frames: " + Quoted(value) + " is not a whole number from 1 to " +
             std::to_string(long(kMaxSeconds / kHeadlessFrameSeconds));
    o.frames = frames;
  } else if (flag == "--at") {
    double seconds = 0;
    if (!ParseWhole(value, seconds) || !std::isfinite(seconds) || seconds < 0 ||
        seconds > kMaxSeconds)
      return "--at: " + Quoted(value) + " is not a number of seconds from 0 to 1e7";
    o.at = seconds;
  } else if (flag == "--screenshot") {
    if (value.empty()) return "--screenshot: the file name is empty";
    o.screenshot = std::string(value);
  }
  return {};
}

void ApplySwitch(Options& o, std::string_view flag) {
  if (flag == "--demo") o.demo = true;
  if (flag == "--headless") o.headless = true;
  if (flag == "--help") o.help = true;
}

long FrameReaching(double seconds) {
  const long frame = long(std::ceil(seconds / kHeadlessFrameSeconds - 1e-6));
  return frame < 1 ? 1 : frame;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string_view>& args) {
  ParsedOptions result;
  Options& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const std::size_t eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    const Flag* flag = arg.starts_with("--") ? FindFlag(name) : nullptr;
    if (!flag) {
      result.error = arg.starts_with("-") ? "unknown flag " + Quoted(name)
                                          : "unexpected argument " + Quoted(arg);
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
      value = args[++i];
    } else {
      result.error = std::string(name) + " needs a value";
      return result;
    }
    result.error = ApplyValue(o, name, value);
    if (!result.ok()) return result;
  }
  if (o.frames && o.at && FrameReaching(*o.at) > *o.frames) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", *o.at);
    result.error = std::string("--at ") + seconds + " comes after the last of --frames " +
                   std::to_string(*o.frames) + " (frames are 1/60 s)";
  }
  return result;
}

std::string UsageText() {
  return "usage: shelfsort [--demo] [--headless] [--seed N] [--frames N] [--screenshot FILE] "
         "[--at SECONDS]\n"
         "  --demo             run the demo scene (the default for now)\n"
         "  --headless         no window: step fixed 1/60 s frames as fast as possible\n"
         "  --seed N           seed the random generator, to replay a run\n"
         "  --frames N         stop after N frames (headless default: 600, or until --at)\n"
         "  --screenshot FILE  save a frame as PNG\n"
         "  --at SECONDS       the game time of that frame (default: the last frame)\n"
         "  --help             show this text\n";
}

long HeadlessFrameCount(const Options& o) {
  if (o.frames) return *o.frames;
  if (o.at) return FrameReaching(*o.at);
  return kDefaultHeadlessFrames;
}

long CaptureFrame(const Options& o) {
  return o.at ? FrameReaching(*o.at) : HeadlessFrameCount(o);
}

}  // namespace app
