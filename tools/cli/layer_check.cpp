// layer_check [ROOT]: names every include that reaches up the layer table, as FILE:LINE, and
// exits 1 when there is one, or when ROOT holds no sources to check.
#include <cstdio>
#include <string>

#include "tools/layer_rules.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: layer_check [repository root]\n");
    return 2;
  }
  const std::string root = argc == 2 ? argv[1] : ".";
  std::size_t checked = 0;
  const auto found = tools::CheckTree(root, tools::GameLayers(), &checked);
  if (checked == 0) {
    // A wrong root must not pass as a clean one.
    std::printf("layer_check: found no .h or .cpp file under the layer table's folders in '%s'\n",
                root.c_str());
    return 1;
  }
  for (const auto& v : found) std::printf("%s\n", v.ToString().c_str());
  if (!found.empty()) {
    std::printf("layer_check: %zu include(s) against the layer table\n", found.size());
    return 1;
  }
  std::printf("layer_check: every include follows the layer table\n");
  return 0;
}
