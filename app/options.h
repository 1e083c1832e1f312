// The command line of the game executable: which mode to run in and what to record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The exit code for a command line we cannot run.
inline constexpr int kUsageExitCode = 2;
// Frames a headless run takes when neither --frames nor --at says otherwise.
inline constexpr long kDefaultHeadlessFrames = 600;
inline constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

struct Options {
  bool demo = false;
  bool headless = false;
  bool help = false;
  std::optional<std::uint64_t> seed;
  std::optional<long> frames;
  std::string screenshot;    // empty: none
  std::optional<double> at;  // seconds of game time
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line is good
  bool ok() const { return error.empty(); }
};

// `args` without the program name. Accepts "--flag value" and "--flag=value".
ParsedOptions ParseOptions(const std::vector<std::string_view>& args);
std::string UsageText();

// Headless runs step fixed frames: how many, and which one is captured (1-based, the frame
// whose end reaches --at, or the last one).
long HeadlessFrameCount(const Options& options);
long CaptureFrame(const Options& options);

}  // namespace app
