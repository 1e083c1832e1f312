// The authored levels as a set: thirty of them, growing in size, all loadable with the game's
// own offer of kinds, and every one dealt in whole triples.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/goods_kinds.h"
#include "content/art/goods_art.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/level_library.h"

namespace content {
namespace {

LevelDesc Read(int level) {
  const LevelLibrary& levels = LevelLibrary::Embedded();
  LevelDesc desc;
  const auto errors =
      ParseLevel(std::string(levels.Name(level)), levels.Text(level), desc, {kGoodsKindsOffered});
  EXPECT_TRUE(errors.empty()) << errors.front().ToString();
  return desc;
}

int TrueCells(const LevelDesc& desc) {
  int cells = 0;
  for (const RackDesc& rack : desc.racks)
    for (int w = 0; w < rack.layout.size; ++w)
      for (bool cell : rack.layout.rows[static_cast<std::size_t>(w)].row) cells += cell ? 1 : 0;
  return cells;
}

TEST(AuthoredLevels, ThirtyGrowingFromThreeRacksAndFourKindsToTheWholeOffer) {
  ASSERT_EQ(LevelCount(), 30);
  EXPECT_EQ(LevelName(1), "level_01.json");
  EXPECT_EQ(LevelName(LevelCount() + 1), "");
  const LevelDesc first = Read(1), last = Read(LevelCount());
  EXPECT_EQ(first.racks.size(), 3u);
  EXPECT_EQ(first.totalItems, 4);
  EXPECT_EQ(last.racks.size(), 10u);
  EXPECT_EQ(last.totalItems, kGoodsKindsOffered);
  EXPECT_GE(art::GoodsKindCount(), kGoodsKindsOffered) << "every offered kind has its picture";
  bool queued = false, emptyCells = false;
  for (int level = 1; level <= LevelCount(); ++level) {
    const LevelDesc desc = Read(level);
    const LevelDesc before = Read(std::max(1, level - 1));
    EXPECT_GE(desc.racks.size(), before.racks.size()) << LevelName(level);
    EXPECT_GE(desc.totalItems, before.totalItems) << LevelName(level);
    // Whole triples fill every true cell, and every kind gets at least one triple.
    const int cells = TrueCells(desc);
    EXPECT_EQ(cells % 3, 0) << LevelName(level);
    EXPECT_LE(desc.totalItems * 3, cells) << LevelName(level);
    for (const RackDesc& rack : desc.racks) {
      queued = queued || rack.layout.size > 2;
      for (const auto& row : rack.layout.rows)
        emptyCells = emptyCells || std::count(row.row.begin(), row.row.end(), false) > 0;
    }
  }
  EXPECT_TRUE(queued);
  EXPECT_TRUE(emptyCells);
}

}  // namespace
}  // namespace content
