// Reading a whole file that a person named on the command line: a level, a script, a replay.
#pragma once

#include <string>

namespace engine {

struct TextFile {
  std::string text;
  std::string error;  // why it could not be read ("it is a folder"), empty when it was
  bool ok() const { return error.empty(); }
};

// The whole file as bytes. A folder, a missing file or a failed read is an error, never an
// empty text: an empty script would otherwise run as if it were meant.
TextFile ReadTextFile(const std::string& path);

}  // namespace engine
