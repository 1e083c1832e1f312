// Where the data folder is when the app is given none.
#include "platform/prefs/data_dir.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DataDirTest, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"/data", "/home/ann", "/data/shelfsort"},
      {"/data//", "/home/ann", "/data/shelfsort"},
      {"", "/home/ann", "/home/ann/.local/share/shelfsort"},
      {"", "/home/ann/", "/home/ann/.local/share/shelfsort"},
      // Relative values are not usable bases: they would move with the working folder.
      {"data", "/home/ann", "/home/ann/.local/share/shelfsort"},
      {"/", "", "/shelfsort"},
      {"", "", std::nullopt},
      {"data", "ann", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DefaultDataDir(c.xdg, c.home), c.expected) << c.xdg << " | " << c.home;
}

TEST(DataDirTest, ThePrefsFileLivesInTheDataFolder) {
  EXPECT_EQ(PrefsFilePath("/data/shelfsort"), "/data/shelfsort/prefs.db");
  EXPECT_EQ(PrefsFilePath("/data/shelfsort/"), "/data/shelfsort/prefs.db");
  EXPECT_EQ(PrefsFilePath("relative"), "relative/prefs.db");
}

}  // namespace
}  // namespace engine
