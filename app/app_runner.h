// Runs the game from its command line: in a window, or headless when asked or when there is no
// display, saving a screenshot if asked.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "app/options.h"

namespace app {

// The whole program after main: parse, then help, a usage error (exit 2) or a run.
int Main(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err);
// 0 when the run went as asked; 1 when a screenshot could not be made.
int Run(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
