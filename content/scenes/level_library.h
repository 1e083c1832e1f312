// The authored levels in play order, and reading one into a board description, skipping any
// that do not load.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/level_file.h"

namespace content {

class LevelLibrary {
 public:
  struct Entry {
    std::string name;
    std::string text;
  };

  // The levels compiled into the game.
  static const LevelLibrary& Embedded();
  explicit LevelLibrary(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  int Count() const { return static_cast<int>(entries_.size()); }
  // 1-based; "" outside 1..Count().
  std::string_view Name(int level) const;
  std::string_view Text(int level) const;
  // Any whole number names a level: past the last it starts again at the first, below 1 it
  // counts back from the last. 0 when there are no levels.
  int Wrap(int level) const;

  struct Loaded {
    int level = 0;  // the level that loaded, 1-based
    LevelDesc desc;
  };
  // Reads `level`, or when it does not load the next one that does, wrapping after the last.
  // Each level that fails is logged with all its errors; nullopt (and a log line) when none
  // of the levels loads.
  std::optional<Loaded> LoadFirstGood(int level, const LevelLimits& limits) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace content
