// Reading the authored levels: the embedded set by default, any set in tests.
#include "content/scenes/level_library.h"

#include "content/scenes/embedded_levels.h"
#include "platform/log.h"

namespace content {

const LevelLibrary& LevelLibrary::Embedded() {
  // Built on the first call and kept for the rest of the run, so the reference and the views from
  // Name and Text stay good. Each name and text is copied into an Entry.
  static const LevelLibrary library = [] {
    std::vector<Entry> entries;
    for (const EmbeddedLevel& level : EmbeddedLevels())
      entries.push_back({std::string(level.name), std::string(level.text)});
    return LevelLibrary(std::move(entries));
  }();
  return library;
}

std::string_view LevelLibrary::Name(int level) const {
  if (level < 1 || level > Count()) return {};
  return entries_[static_cast<std::size_t>(level - 1)].name;
}

std::string_view LevelLibrary::Text(int level) const {
  if (level < 1 || level > Count()) return {};
  return entries_[static_cast<std::size_t>(level - 1)].text;
}

int LevelLibrary::Wrap(int level) const {
  const int n = Count();
  if (n == 0) return 0;
  // C++ keeps the sign of the dividend in %, so adding n and reducing again brings negatives into
  // 0..n-1. With 5 levels, 0 gives -1, then 4, so level 5; 6 gives 0, so level 1.
  const int index = ((level - 1) % n + n) % n;
  return index + 1;
}

std::optional<LevelLibrary::Loaded> LevelLibrary::LoadFirstGood(int level,
                                                                const LevelLimits& limits) const {
  const int first = Wrap(level);
  for (int tried = 0; tried < Count(); ++tried) {
    // Visits each level once: starting at 3 of 3, the order is 3, 1, 2. With no levels the loop is
    // skipped and only the last log line is written.
    const int candidate = Wrap(first + tried);
    const Entry& entry = entries_[static_cast<std::size_t>(candidate - 1)];
    // Made anew on each pass, so nothing a failed parse left in desc reaches the next level.
    Loaded loaded;
    loaded.level = candidate;
    const auto errors = ParseLevel(entry.name, entry.text, loaded.desc, limits);
    if (errors.empty()) return loaded;
    for (const LevelFileError& e : errors) engine::Log::Error(e.ToString());
    engine::Log::Error("Level " + std::to_string(candidate) + " (" + entry.name +
                       ") does not load; trying the next level");
  }
  engine::Log::Error("No authored level loads: the gameplay scene has no board");
  return std::nullopt;
}

}  // namespace content
