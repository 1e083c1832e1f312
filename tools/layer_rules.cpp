// The layer table and the include scan.
#include "tools/layer_rules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tools {
namespace {

// Reads include lines as plain text and compares top-level folders with the layer table. CheckTree
// collects the sources and hands each one's root-relative path and contents to CheckIncludes,
// which takes the layer from the path's first folder and judges the includes line by line. Nothing
// is preprocessed, so an include inside an inactive #if branch counts too. Violations come back as
// data, and the caller decides how to report them.
std::string FirstFolder(std::string_view path) {
  const std::size_t slash = path.find('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// The result points into `layers`, so it is good only while that vector lives unchanged. Null
// means the folder is not in the table.
const Layer* Find(const std::vector<Layer>& layers, std::string_view folder) {
  for (const Layer& l : layers)
    if (l.folder == folder) return &l;
  return nullptr;
}

bool IsSystemBackend(std::string_view header) {
  return header.starts_with("SDL") || header.starts_with("sqlite3");
}

// The header named by an #include line, and whether it was in quotes; empty when the line
// is no include.
struct Include {
  std::string header;
  bool quoted = false;
};

// Steps over blanks before and after the #, so `  #  include "content/art/goods_art.h"  // spaced
// out` gives content/art/goods_art.h, quoted. A line commented out with // fails the # test.
Include ParseInclude(std::string_view line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string_view::npos || line[i] != '#') return {};
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string_view::npos || line.substr(i, 7) != "include") return {};
  i = line.find_first_of("\"<", i + 7);
  if (i == std::string_view::npos) return {};
  const char close = line[i] == '"' ? '"' : '>';
  const std::size_t end = line.find(close, i + 1);
  if (end == std::string_view::npos) return {};
  return {std::string(line.substr(i + 1, end - i - 1)), close == '"'};
}

}  // namespace

const std::vector<Layer>& GameLayers() {
  // The subsystems in the order they build on each other; content wires them together, app
  // runs it, tools and benchmarks stand outside.
  static const std::vector<Layer> layers{
      {"platform", {}, true},
      {"solver", {}},
      {"progress", {"platform"}},
      {"audio", {"platform", "progress"}},
      {"ui_animation", {"platform", "audio"}},
      {"board", {"platform", "audio", "solver"}},
      {"ads", {"platform", "progress"}},
      {"screens", {"platform", "progress", "audio", "ads", "ui_animation"}},
      {"level_flow", {"platform", "board", "audio", "progress", "ui_animation", "ads", "screens"}},
      {"content",
       {"platform", "solver", "progress", "audio", "ui_animation", "board", "ads", "screens",
        "level_flow"}},
      {"app",
       {"platform", "solver", "progress", "audio", "ui_animation", "board", "ads", "screens",
        "level_flow", "content"}},
      {"tools", {"platform", "solver", "progress", "board", "content"}},
      {"bench",
       {"platform", "solver", "progress", "audio", "ui_animation", "board", "ads", "screens",
        "level_flow", "content", "app", "tools"}},
  };
  return layers;
}

std::vector<LayerViolation> CheckIncludes(std::string_view file, std::string_view text,
                                          const std::vector<Layer>& layers) {
  std::vector<LayerViolation> found;
  const std::string folder = FirstFolder(file);
  const Layer* layer = Find(layers, folder);
  if (!layer) {
    found.push_back(
        {std::string(file), 1, "the folder \"" + folder + "\" has no entry in the layer table"});
    return found;
  }
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const Include inc = ParseInclude(line);
    if (inc.header.empty()) continue;
    if (!inc.quoted) {
      if (IsSystemBackend(inc.header) && !layer->mayIncludeSystemBackends)
        found.push_back({std::string(file), number,
                         folder + " may not include <" + inc.header +
                             ">: only platform/ talks to SDL and SQLite"});
      continue;
    }
    const std::string target = FirstFolder(inc.header);
    // A quoted header passes here when it has no folder, stays in its own folder, or starts with a
    // folder the table does not know.
    if (target.empty() || target == folder || !Find(layers, target)) continue;
    const auto& allowed = layer->mayInclude;
    if (std::find(allowed.begin(), allowed.end(), target) == allowed.end())
      found.push_back({std::string(file), number,
                       folder + " may not include " + target + " (\"" + inc.header + "\")"});
  }
  return found;
}

std::vector<LayerViolation> CheckTree(const std::string& root, const std::vector<Layer>& layers,
                                      std::size_t* checked) {
  namespace fs = std::filesystem;
  std::vector<LayerViolation> found;
  std::vector<fs::path> files;
  for (const Layer& layer : layers) {
    const fs::path dir = fs::path(root) / layer.folder;
    // A missing folder is skipped quietly, which is why the file count matters: a wrong root gives
    // no violations and a count of 0.
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
  }
  // Directory iteration has no fixed order, so sorting keeps reports the same from run to run.
  std::sort(files.begin(), files.end());
  if (checked) *checked = files.size();
  for (const fs::path& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The path must start at the layer's folder and use forward slashes, because FirstFolder cuts
    // at the first '/'.
    const std::string relative = fs::relative(path, root).generic_string();
    for (LayerViolation& v : CheckIncludes(relative, text.str(), layers))
      found.push_back(std::move(v));
  }
  return found;
}

}  // namespace tools
