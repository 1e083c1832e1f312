// level_check: validates level files and prints one line per authoring error.
//
//   level_check [--kinds N] FILE...
//
// --kinds N also checks totalItems against the N goods kinds the game offers. Exit status: 0
// when every file is sound, 1 when any file has an error, 2 for a wrong command line.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "board/level_file.h"

namespace {

int Usage(const std::string& problem) {
  std::cerr << "level_check: " << problem << "\nusage: level_check [--kinds N] FILE...\n";
  return 2;
}

bool ReadWhole(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  LevelLimits limits;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--kinds") {
      if (i + 1 >= argc) return Usage("--kinds needs a number");
      const std::string value = argv[++i];
      std::size_t used = 0;
      try {
        limits.prototypeCount = std::stoi(value, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != value.size() || value.empty() || limits.prototypeCount < 0)
        return Usage("--kinds needs a whole number of 0 or more, not \"" + value + "\"");
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage("unknown option \"" + arg + "\"");
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) return Usage("no level files given");

  int broken = 0;
  for (const std::string& file : files) {
    std::string text;
    if (!ReadWhole(file, text)) {
      std::cout << file << ": cannot be read\n";
      ++broken;
      continue;
    }
    LevelDesc desc;
    const auto errors = ParseLevel(file, text, desc, limits);
    for (const auto& e : errors) std::cout << e.ToString() << "\n";
    if (!errors.empty()) ++broken;
  }
  return broken == 0 ? 0 : 1;
}
