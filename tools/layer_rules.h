// The layer check: which top-level folder may include which, and a check of one file's
// includes against that table. Arrows point one way: a folder never reaches up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct Layer {
  std::string folder;
  std::vector<std::string> mayInclude;    // besides itself
  bool mayIncludeSystemBackends = false;  // SDL and SQLite headers
};

struct LayerViolation {
  std::string file;
  int line = 0;
  std::string message;
  std::string ToString() const { return file + ":" + std::to_string(line) + ": " + message; }
};

// The game's table.
const std::vector<Layer>& GameLayers();

// The violations in `text`, the contents of `file` (a path from the repository's root, such
// as "board/rack_controller.cpp"). A file in a folder the table does not name is one.
std::vector<LayerViolation> CheckIncludes(std::string_view file, std::string_view text,
                                          const std::vector<Layer>& layers = GameLayers());

// Every .h and .cpp under the table's folders of the repository at `root`; `checked`, when
// given, gets how many files were read (0: a wrong root, nothing was checked).
std::vector<LayerViolation> CheckTree(const std::string& root,
                                      const std::vector<Layer>& layers = GameLayers(),
                                      std::size_t* checked = nullptr);

}  // namespace tools
