// Where the game keeps its files on desktop, worked out from environment values the app passes
// in, so that nothing below the app reads the environment.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kGameFolderName = "shelfsort";
inline constexpr std::string_view kPrefsFileName = "prefs.db";

// $XDG_DATA_HOME/shelfsort, else $HOME/.local/share/shelfsort. Empty or relative values count
// as unset, as the XDG rules ask; with neither usable there is no default and the app must be
// given a folder (--data-dir).
std::optional<std::string> DefaultDataDir(std::string_view xdgDataHome, std::string_view home);

// The preference database inside a data folder.
std::string PrefsFilePath(std::string_view dataDir);

}  // namespace engine
