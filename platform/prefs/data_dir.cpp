// The default data folder and the files inside it.
#include "platform/prefs/data_dir.h"

namespace engine {
namespace {

// Builds paths as text alone, without touching the disk: the first absolute base wins, and Join()
// adds each further part.
bool IsUsableBase(std::string_view dir) {
  return !dir.empty() && dir.front() == '/';
}

// Trailing slashes are trimmed, but a lone "/" stays: "/data//" and "x" give "/data/x", "/" and
// "x" give "/x".
std::string Join(std::string_view dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  std::string out(dir);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  if (out.back() != '/') out += '/';
  out += name;
  return out;
}

}  // namespace

std::optional<std::string> DefaultDataDir(std::string_view xdgDataHome, std::string_view home) {
  if (IsUsableBase(xdgDataHome)) return Join(xdgDataHome, kGameFolderName);
  if (IsUsableBase(home)) return Join(Join(home, ".local/share"), kGameFolderName);
  return std::nullopt;
}

std::string PrefsFilePath(std::string_view dataDir) {
  return Join(dataDir, kPrefsFileName);
}

}  // namespace engine
