// The level files of content/levels, compiled into the game: its only way to read them.
#pragma once

#include <span>
#include <string_view>

namespace content {

struct EmbeddedLevel {
  std::string_view name;  // the file name, "level_07.json"
  std::string_view text;  // the file's JSON text
};

// In file-name order, which is level order.
std::span<const EmbeddedLevel> EmbeddedLevels();

}  // namespace content
