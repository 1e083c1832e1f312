// The layer check: it finds a planted include that reaches up, names its file and line, and
// passes the repository as it stands.
#include "tools/layer_rules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace tools {
namespace {

// Feeds small made-up sources to CheckIncludes under invented paths, so those tests touch no disk,
// then runs CheckTree on the real repository and on roots with nothing to check. The made-up cases
// pin the rules against the game's own table, so changing a layer's permissions may mean changing
// them here.
TEST(LayerCheck, AnIncludeThatReachesUpIsNamedWithItsFileAndLine) {
  const std::string text =
      "// a rack\n"
      "#include \"board/rack_slot.h\"\n"
      "#include \"platform/object.h\"\n"
      "#include \"level_flow/game_controller.h\"\n"
      "  #  include \"content/art/goods_art.h\"  // spaced out\n"
      "#include <vector>\n";
  const auto found = CheckIncludes("board/rack_controller.cpp", text);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].ToString(),
            "board/rack_controller.cpp:4: board may not include level_flow "
            "(\"level_flow/game_controller.h\")");
  EXPECT_EQ(found[1].line, 5);
}

TEST(LayerCheck, PlatformIncludesNothingAboveItAndOnlyItTalksToSdl) {
  EXPECT_EQ(CheckIncludes("platform/engine.cpp", "#include \"audio/sound_manager.h\"\n").size(),
            1u);
  EXPECT_TRUE(CheckIncludes("platform/sdl/window_backend.cpp", "#include <SDL.h>\n").empty());
  const auto sdl =
      CheckIncludes("content/art/canvas.cpp", "#include <vector>\n#include <SDL2/SDL.h>\n");
  ASSERT_EQ(sdl.size(), 1u);
  EXPECT_EQ(sdl[0].line, 2);
  // app may include the game's other layers, yet it has no right to the SQLite header.
  EXPECT_EQ(CheckIncludes("app/main.cpp", "#include <sqlite3.h>\n").size(), 1u);
}

TEST(LayerCheck, EveryTableEntryAllowsOnlyFoldersItBuildsOnAndAnUnknownFolderIsReported) {
  struct Case {
    const char* file;
    const char* include;
    bool allowed;
  };
  // Several pairs test one border from both sides: level_flow may include screens, but screens may
  // not include level_flow.
  const Case cases[] = {
      {"level_flow/timer.cpp", "screens/load_scene_utility.h", true},
      {"screens/main_menu.cpp", "level_flow/game_controller.h", false},
      {"audio/setting.cpp", "progress/player_pref_controller.h", true},
      {"audio/setting.cpp", "ui_animation/popup_animation.h", false},
      {"ui_animation/popup_animation.cpp", "audio/sound_manager.h", true},
      {"progress/store.cpp", "audio/sound_manager.h", false},
      {"content/scenes/menu.cpp", "app/options.h", false},
      {"app/main.cpp", "content/scenes/game_scenes.h", true},
      {"solver/solver.cpp", "platform/random.h", false},
      {"bench/ui_bench.cpp", "app/demo_scene.h", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckIncludes(c.file, "#include \"" + std::string(c.include) + "\"\n").empty(),
              c.allowed)
        << c.file << " -> " << c.include;
  // The empty text shows that the folder alone is enough for a violation.
  const auto unknown = CheckIncludes("web/shell.cpp", "");
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_NE(unknown[0].message.find("\"web\""), std::string::npos);
}

TEST(LayerCheck, TheRepositoryFollowsTheTable) {
  std::size_t checked = 0;
  // The root is the working directory, so the test has to run from the repository's root.
  for (const auto& v : CheckTree(".", GameLayers(), &checked)) ADD_FAILURE() << v.ToString();
  // Guards against a pass that read nothing, as would happen from the wrong directory.
  EXPECT_GT(checked, 100u);
}

// A mistyped root, or one without the table's folders, must not read as a clean tree.
TEST(LayerCheck, ARootWithoutSourcesChecksNothing) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("layer_check_empty_" + std::to_string(::getpid()));
  // Gives two kinds of empty root: one with a table folder that holds no sources, and one that
  // does not exist.
  std::filesystem::create_directories(empty / "board");
  for (const std::string& root : {empty.string(), (empty / "missing").string()}) {
    // Starts at a value other than 0, so the test proves that CheckTree writes the count.
    std::size_t checked = 7;
    EXPECT_TRUE(CheckTree(root, GameLayers(), &checked).empty()) << root;
    EXPECT_EQ(checked, 0u) << root;
  }
  std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace tools
