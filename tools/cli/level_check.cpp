// level_check: validates level files and prints one line per authoring error; with --solve,
// also deals each level as the game does and says whether every deal can be won in time.
//
//   level_check [--kinds N] [--solve [--seeds N] [--nodes N] [--max-redeal PERCENT]] FILE...
//
// The levels are checked against the goods kinds the game offers (--kinds N tries another offer,
// and deals with N prototypes). --solve deals each sound level with seeds 1 to N (--seeds,
// default 3), settles every deal within a budget of --nodes states, and prints one line per
// level, e.g. "level_07.json: winnable, seeds 3/3, moves 24-31, about 78 s of 300 s, difficulty
// 14.2 (branching 9.3, dead ends 41%)", at 2.5 s per move. --max-redeal fails a level whose
// share of seeds the game had to deal again is above PERCENT.
// Exit status: 0 when every file is sound (and, with --solve, every deal is won in time), 1
// otherwise, 2 for a wrong command line.
#include <iostream>
#include <string>
#include <vector>

#include "board/goods_kinds.h"
#include "board/level_file.h"
#include "platform/text_file.h"
#include "tools/solve_check.h"

namespace {

constexpr const char* kUsage =
    "usage: level_check [--kinds N] [--solve [--seeds N] [--nodes N] [--max-redeal PERCENT]] "
    "FILE...\n";

int Usage(const std::string& problem) {
  std::cerr << "level_check: " << problem << "\n" << kUsage;
  return 2;
}

// A whole number of at least `least`, or an error naming the flag.
std::string WholeNumber(const std::string& flag, const std::string& value, long least, long& out) {
  std::size_t used = 0;
  try {
    out = std::stol(value, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (value.empty() || used != value.size() || out < least)
    return flag + " needs a whole number of " + std::to_string(least) + " or more, not \"" + value +
           "\"";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  LevelLimits limits{kGoodsKindsOffered};
  SolveCheckSettings settings;
  bool solve = false, seedsGiven = false, nodesGiven = false, capGiven = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--max-redeal") {
      if (i + 1 >= argc) return Usage(arg + " needs a number");
      long percent = 0;
      if (std::string e = WholeNumber(arg, argv[++i], 0, percent); !e.empty()) return Usage(e);
      if (percent > 100) return Usage("--max-redeal is a share of 0 to 100 percent");
      settings.maxRedealPercent = static_cast<double>(percent);
      capGiven = true;
    } else if (arg == "--kinds" || arg == "--seeds" || arg == "--nodes") {
      if (i + 1 >= argc) return Usage(arg + " needs a number");
      long n = 0;
      const long least = arg == "--kinds" ? 0 : 1;
      if (std::string e = WholeNumber(arg, argv[++i], least, n); !e.empty()) return Usage(e);
      if (arg == "--kinds") {
        if (n > 1'000'000) return Usage("--kinds " + std::to_string(n) + " is more than any game");
        limits.prototypeCount = static_cast<int>(n);
        settings.kinds = limits.prototypeCount;
      } else if (arg == "--seeds") {
        if (n > 1'000'000) return Usage("--seeds " + std::to_string(n) + " is too many");
        settings.seeds = static_cast<int>(n);
        seedsGiven = true;
      } else {
        settings.maxNodes = n;
        nodesGiven = true;
      }
    } else if (arg == "--solve") {
      solve = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage("unknown option \"" + arg + "\"");
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) return Usage("no level files given");
  if (!solve && (seedsGiven || nodesGiven || capGiven))
    return Usage(std::string(seedsGiven   ? "--seeds"
                             : nodesGiven ? "--nodes"
                                          : "--max-redeal") +
                 " only applies with --solve");

  int broken = 0;
  for (const std::string& file : files) {
    const engine::TextFile text = engine::ReadTextFile(file);
    if (!text.ok()) {
      std::cout << file << ": cannot be read (" << text.error << ")\n";
      ++broken;
      continue;
    }
    LevelDesc desc;
    const auto errors = ParseLevel(file, text.text, desc, limits);
    for (const auto& e : errors) std::cout << e.ToString() << "\n";
    if (!errors.empty()) {
      ++broken;
      continue;
    }
    if (!solve) continue;
    const LevelVerdict verdict = CheckSolvable(file, desc, settings);
    std::cout << verdict.line << std::endl;
    if (!verdict.ok) ++broken;
  }
  return broken == 0 ? 0 : 1;
}
