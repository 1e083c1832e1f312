// Building a level's board: how many goods of which kinds are made, and how they are dealt into
// the racks' rows, front, back and queue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "board/board_fixture.h"
#include "board/goods_kinds.h"
#include "platform/tween/tween_system.h"

namespace {

struct CountCase {
  const char* name;
  int totalItems;
  int cells;  // true cells over the level
  int made;
  std::vector<int> extraKinds;  // kinds of the triples made beyond one per kind, in order
};

void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.name;
}

// `cells` true cells spread over racks of three rows of three.
LevelDesc WithCells(int totalItems, int cells) {
  LevelDesc desc;
  desc.totalItems = totalItems;
  for (int r = 0; cells > 0; ++r) {
    std::vector<std::vector<bool>> rows;
    for (int w = 0; w < 3; ++w) {
      std::vector<bool> row;
      for (int c = 0; c < 3; ++c) row.push_back(cells-- > 0);
      rows.push_back(row);
    }
    desc.racks.push_back(Rack3({0, 3.0f - 2.0f * float(r)}, rows));
  }
  return desc;
}

class LevelSetup : public BoardFixture {};

class DealCounts : public BoardFixture, public ::testing::WithParamInterface<CountCase> {};

TEST_P(DealCounts, GoodsAreMadeInTriplesPerKindThenExtraTriplesRoundTheKinds) {
  const CountCase& c = GetParam();
  BuildBoard(WithCells(c.totalItems, c.cells), 4);
  Activate();
  LevelController& l = level();
  EXPECT_EQ(l.totalItemsCount, c.cells);
  ASSERT_EQ(static_cast<int>(l.goodsItems.size()), c.made);
  std::map<int, int> perKind;
  for (auto& g : l.goodsItems) ++perKind[Kind(g.get())];
  std::map<int, int> expected;
  for (int k = 0; k < c.totalItems; ++k) expected[k] = 3;
  for (int k : c.extraKinds) expected[k] += 3;
  EXPECT_EQ(perKind, expected);

  // Every true cell gets an item while goods last; the rest stay empty.
  int dealt = 0, emptyTrue = 0;
  for (auto& rack : l.rackControllers)
    for (std::size_t w = 0; w < rack->items.size(); ++w)
      for (std::size_t cell = 0; cell < 3; ++cell) {
        if (!rack->layout.rows[w].row[cell]) continue;
        if (rack->items[w].goodsItems[cell])
          ++dealt;
        else
          ++emptyTrue;
      }
  EXPECT_EQ(dealt, std::min(c.made, c.cells));
  EXPECT_EQ(emptyTrue, c.cells - dealt);
}

INSTANTIATE_TEST_SUITE_P(Cases, DealCounts,
                         ::testing::Values(CountCase{"ExactlyThreePerKind", 3, 9, 9, {}},
                                           CountCase{"TwoCellsOver", 3, 11, 9, {}},
                                           CountCase{"SevenCellsOver", 3, 16, 15, {0, 1}},
                                           CountCase{"TwelveOverTwoKinds", 2, 18, 18, {0, 1, 0, 1}},
                                           CountCase{"FewerCellsThanGoods", 4, 7, 12, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSetup, TheLastTrueCellsInDealingOrderStayEmpty) {
  // 11 cells for 9 goods: rack 0 takes nine, rack 1's two true cells stay empty.
  BuildBoard(WithCells(3, 11));
  Activate();
  EXPECT_EQ(rack(1).items[0].goodsItems[0], nullptr);
  EXPECT_EQ(rack(1).items[0].goodsItems[1], nullptr);
  EXPECT_FALSE(front(1, 0).isFilled);
  EXPECT_TRUE(front(1, 0).collider()->enabled());
}

TEST_F(LevelSetup, GoodsBeyondTheTrueCellsAreMadeButWaitInactive) {
  BuildBoard(WithCells(4, 7));
  Activate();
  int inactive = 0;
  for (auto& g : level().goodsItems) inactive += g->object().activeSelf() ? 0 : 1;
  // Twelve made, seven dealt: three in front, three in back, one queued, five never placed.
  EXPECT_EQ(inactive, 1 + 5);
}

TEST_F(LevelSetup, DealingFillsRackByRackRowByRowFromTheShuffledGoods) {
  LevelDesc desc;
  desc.totalItems = 4;
  desc.racks = {Rack3({0, 2}, {{T, T, T}, {T, F, T}, {T, T, T}, {F, T, F}}),
                Rack3({0, -2}, {{T, T, F}, {T, T, T}})};
  BuildBoard(desc);
  Activate();
  LevelController& l = level();
  // The cursor walks the goods list once: rack 0's rows, then rack 1's.
  std::vector<GoodsItem*> inOrder;
  for (auto& rack : l.rackControllers)
    for (auto& row : rack->items)
      for (auto& g : row.goodsItems)
        if (g) inOrder.push_back(g.get());
  ASSERT_EQ(inOrder.size(), 12u);
  for (std::size_t i = 0; i < inOrder.size(); ++i) EXPECT_EQ(inOrder[i], l.goodsItems[i].get());
  EXPECT_EQ(LevelController::num, 12);
  EXPECT_EQ(rack(0).rackSlotsNum, 2);
  EXPECT_EQ(rack(1).rackSlotsNum, 2);
  ASSERT_EQ(l.frontSlots.size(), 6u);
  EXPECT_EQ(l.frontSlots[3].get(), &front(1, 0));

  // Row 0 in front: white, pressable, on "FrontLayer"; the slot's collider is off.
  GoodsItem* f = item(0, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f, rack(0).items[0].goodsItems[0].get());
  EXPECT_EQ(f->slot.get(), &front(0, 0));
  EXPECT_EQ(f->rootSprite()->sortingLayerName(), "FrontLayer");
  EXPECT_EQ(f->rootSprite()->color(), (engine::Color{1, 1, 1, 1}));
  EXPECT_TRUE(f->collider()->enabled());
  EXPECT_FALSE(front(0, 0).collider()->enabled());
  EXPECT_EQ(f->object().parent(), &rack(0).object());
  // Row 1 in back: grey, not pressable, on "BackLayer"; a false cell leaves its slot empty.
  GoodsItem* b = backItem(0, 0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->rootSprite()->sortingLayerName(), "BackLayer");
  EXPECT_EQ(b->rootSprite()->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(b->collider()->enabled());
  EXPECT_FALSE(back(0, 1).isFilled);
  EXPECT_FALSE(back(0, 0).enabled()) << "back slots take no presses for the whole level";
  // A false cell in row 0 leaves the front slot empty with its collider as authored.
  EXPECT_FALSE(front(1, 2).isFilled);
  EXPECT_TRUE(front(1, 2).collider()->enabled());
  // Queued rows wait inactive.
  EXPECT_FALSE(rack(0).items[2].goodsItems[0]->object().activeSelf());
  EXPECT_EQ(front(0, 0).controller.get(), &rack(0));
  EXPECT_EQ(back(1, 2).controller.get(), &rack(1));
}

TEST_F(LevelSetup, DealtGoodsDropInFromLocalHeightPointSevenWithABounce) {
  LevelDesc desc;
  desc.totalItems = 1;
  desc.racks = {Rack3({1, 2}, {{T, T, T}})};
  BuildBoard(desc);
  levelObject->SetActive(true);
  GoodsItem* g = item(0, 0);
  EXPECT_FLOAT_EQ(g->object().localPosition().y, 0.7f);
  EXPECT_FLOAT_EQ(g->object().localPosition().x, -1);
  RunFor(0.25f);
  const float mid = g->object().localPosition().y;
  EXPECT_LT(mid, 0.7f);
  RunFor(0.3f);
  EXPECT_FLOAT_EQ(g->object().localPosition().y, 0);
  EXPECT_EQ(At(g), At(front(0, 0)));
}

TEST_F(LevelSetup, ARackWithSizeOneShowsAFrontRowOnlyAndSizeZeroNothing) {
  LevelDesc desc;
  desc.totalItems = 1;
  desc.racks = {Rack3({0, 2}, {{T, T, T}, {T, T, T}}), Rack3({0, -2}, {{T, T, T}})};
  desc.racks[0].layout.size = 1;
  desc.racks[1].layout.size = 0;
  BuildBoard(desc);
  Activate();
  EXPECT_EQ(FrontKinds(0), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(BackKinds(0), (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(rack(0).rackSlotsNum, 1);
  EXPECT_TRUE(rack(1).items.empty());
  EXPECT_EQ(FrontKinds(1), (std::vector<int>{-1, -1, -1}));
}

TEST_F(LevelSetup, TheSameAuthoringGivesTheSameKindsButTheGoodsAreAlwaysShuffled) {
  LevelDesc desc;
  desc.totalItems = 4;
  desc.racks = {Rack3({0, 2}, {{T, T, T}, {T, T, T}}), Rack3({0, -2}, {{T, T, T}, {T, T, T}})};
  BuildBoard(desc);
  engine::Random::Seed(7);
  Activate();
  std::vector<int> first;
  for (int r = 0; r < 2; ++r)
    for (int k : FrontKinds(r)) first.push_back(k);
  // A second deal of the same goods draws a fresh order from the one generator.
  level().Initialize();
  std::vector<int> second;
  for (int r = 0; r < 2; ++r)
    for (int k : FrontKinds(r)) second.push_back(k);
  EXPECT_NE(first, second);
  EXPECT_EQ(host->goodsItems[0]->value, kValueBase) << "itemRandomize is off";
}

TEST_F(LevelSetup, ItemRandomizeShufflesThePrototypesBeforeTheKindsArePicked) {
  LevelDesc desc;
  desc.totalItems = 2;
  desc.racks = {Rack3({0, 2}, {{T, T, T}, {T, T, T}})};
  BuildBoard(desc, 6);
  host->itemRandomize = true;
  engine::Random::Seed(3);
  Activate();
  std::map<int, int> perKind;
  for (auto& g : level().goodsItems) ++perKind[g->value];
  const std::map<int, int> expected{{host->goodsItems[0]->value, 3},
                                    {host->goodsItems[1]->value, 3}};
  EXPECT_EQ(perKind, expected);
}

TEST_F(LevelSetup, ALevelOutsideTheAuthoringLimitsIsRefusedWithItsRackAndRow) {
  LevelDesc desc;
  desc.totalItems = 5;  // the controller has only 4 prototypes
  desc.racks = {Rack3({0, 2}, {{T, T, T}, {T, T}})};
  BuildBoard(desc);
  levelObject->Child(0).GetComponent<RackController>()->slotsBack.pop_back();
  levelObject->SetActive(true);
  EXPECT_TRUE(level().goodsItems.empty());
  EXPECT_TRUE(log.Contains(
      "Level \"Level\": totalItems is 5 but the game controller has 4 goods prototypes"));
  EXPECT_TRUE(log.Contains("Level \"Level\": rack 0: has 3 front slots but 2 back slots"));
  EXPECT_TRUE(log.Contains("Level \"Level\": rack 0 row 1: has 2 cells but the rack has 3 slots"));
}

}  // namespace

namespace {

// Every shipped level reads cleanly and, once built and activated, deals all its true cells.
TEST(ContentLevels, EveryOneLoadsBuildsAndDeals) {
  constexpr int kKinds = kGoodsKindsOffered;
  std::vector<std::filesystem::path> files;
  // Found from this file's own place, so the test runs from any folder.
  const std::filesystem::path levels =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "content" / "levels";
  for (const auto& entry : std::filesystem::directory_iterator(levels))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    LevelDesc desc;
    const auto errors = ParseLevel(file.filename().string(), text.str(), desc, {kKinds});
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    engine::Engine e;
    engine::Object* level = nullptr;
    e.BuildScene("Gameplay", [&](engine::Engine& en) {
      auto& controller = en.CreateObject("GameController").AddComponent<RecordingHost>();
      for (int k = 0; k < kKinds; ++k) {
        engine::Object& p = en.CreateObject("Goods", &controller.object());
        p.SetActive(false);
        p.AddComponent<engine::SpriteRenderer>();
        p.AddComponent<engine::BoxCollider2D>();
        p.AddComponent<GoodsItem>().value = k;
        controller.goodsItems.emplace_back(p.GetComponent<GoodsItem>());
      }
      level = &BuildLevelObject(en, desc, file.stem().string());
      level->GetComponent<LevelController>()->gameController = &controller;
    });
    level->SetActive(true);
    const LevelController& l = *level->GetComponent<LevelController>();
    EXPECT_EQ(l.rackControllers.size(), desc.racks.size()) << file;
    EXPECT_EQ(LevelController::num, std::min<int>(l.totalItemsCount, int(l.goodsItems.size())))
        << file;
    EXPECT_FLOAT_EQ(l.levelTime, desc.levelTime);
  }
}

}  // namespace
