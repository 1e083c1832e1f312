// Clearing a full front row of one kind, bringing back rows forward, and the level-complete
// check that hands the win to the game controller.
#include <gtest/gtest.h>

#include "board/board_fixture.h"

namespace {

using engine::Vec3;

// Rack 0: front 0 0 -, back 1 1 1, queue 2 2 2. Rack 1: front 0 only. Dragging rack 1's item
// into rack 0's free slot completes a row of kind 0.
class RackClearing : public BoardFixture {
 protected:
  void SetUp() override {
    LevelDesc desc;
    desc.totalItems = 3;
    desc.racks = {Rack3({0, 2}, {{T, T, F}, {T, T, T}, {T, T, T}}),
                  Rack3({0, -2}, {{T, F, F}, {F, F, F}})};
    BuildBoard(desc);
    Activate();
    Redeal({0, 0, 1, 1, 1, 2, 2, 2, 0});
  }
  void CompleteRowOfKindZero() { Drag(At(item(1, 0)), At(front(0, 2))); }
};

TEST_F(RackClearing, AFullRowSlidesToTheCentreAfterTheLandingAndVanishesWithOneCelebration) {
  std::vector<engine::Ref<GoodsItem>> row;
  CompleteRowOfKindZero();
  for (int i = 0; i < 3; ++i) row.emplace_back(item(0, i));
  RunFor(0.45f);
  EXPECT_FALSE(rack(0).clearing());
  RunFor(0.1f);  // landed: the slide has begun
  EXPECT_TRUE(rack(0).clearing());
  RunFor(0.1f);
  EXPECT_GT(row[0]->object().localPosition().x, -1);
  EXPECT_LT(row[0]->object().localPosition().x, 0);
  EXPECT_FLOAT_EQ(row[0]->object().localPosition().y, 0) << "the slide keeps the height";
  EXPECT_EQ(Plays("modelDone"), 0);
  RunFor(0.2f);
  for (auto& g : row) EXPECT_EQ(g, nullptr);
  EXPECT_EQ(Plays("modelDone"), 1);
  EXPECT_EQ(host->words, 1);
  // The praise word and the star burst stand where the second slot's item ended its slide.
  EXPECT_EQ(wordObject->WorldPosition(), (Vec3{0, 2, 0}));
  engine::Object* burst = engine.Find("StarParticle");
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->WorldPosition(), (Vec3{0, 2, 0}));
  EXPECT_EQ(level().goodsItems.size(), 6u);
}

TEST_F(RackClearing, TheBackRowComesForwardAndTheQueuedRowDropsIn) {
  // Stop the cascade after the first clear by mixing the back row.
  Redeal({0, 0, 1, 2, 1, 2, 1, 2, 0});
  CompleteRowOfKindZero();
  RunFor(0.9f);
  EXPECT_EQ(FrontKinds(0), (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(BackKinds(0), (std::vector<int>{2, 1, 2}));
  EXPECT_EQ(rack(0).rackSlotsNum, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(item(0, i)->rootSprite()->sortingLayerName(), "FrontLayer");
    EXPECT_TRUE(item(0, i)->collider()->enabled());
    EXPECT_FALSE(front(0, i).collider()->enabled());
    EXPECT_EQ(backItem(0, i)->rootSprite()->sortingLayerName(), "BackLayer");
    EXPECT_FALSE(backItem(0, i)->collider()->enabled());
  }
  RunFor(0.6f);
  EXPECT_EQ(At(item(0, 1)), At(front(0, 1)));
  EXPECT_EQ(At(backItem(0, 1)), At(back(0, 1)));
  EXPECT_EQ(host->wins, 0);
}

TEST_F(RackClearing, ABackRowClearedAsItComesForwardSlidesOutOfTheFrontRow) {
  // The first clear brings 1 1 1 forward, and the level check clears it at once.
  CompleteRowOfKindZero();
  RunFor(0.55f + 0.3f + 0.05f);
  ASSERT_TRUE(rack(0).clearing());
  const engine::Ref<GoodsItem> g(item(0, 0));
  ASSERT_EQ(Kind(g.get()), 1);
  EXPECT_GT(g->object().localPosition().y, 0.2f) << "still on its way forward";
  RunFor(0.15f);
  ASSERT_TRUE(g) << "still sliding";
  EXPECT_LT(g->object().localPosition().y, 0.15f) << "comes forward while it slides";
}

TEST_F(RackClearing, ClearsCascadeThroughTheLevelAndTheLastOneStartsTheWinOnce) {
  CompleteRowOfKindZero();
  RunFor(0.55f + 0.3f * 3 + 0.2f);
  EXPECT_EQ(Plays("modelDone"), 3);
  EXPECT_EQ(host->words, 3);
  EXPECT_TRUE(level().goodsItems.empty());
  EXPECT_EQ(host->wins, 1);
  level().CheckLevelComplete();
  EXPECT_EQ(host->wins, 1) << "the win starts once per level";
}

TEST_F(RackClearing, AFullRowOfMixedKindsStays) {
  Redeal({0, 1, 2, 2, 1, 0, 1, 2, 0});
  Drag(At(item(1, 0)), At(front(0, 2)));
  RunFor(1.5f);
  EXPECT_EQ(FrontKinds(0), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(Plays("modelDone"), 0);
}

class RackChecks : public BoardFixture {};

TEST_F(RackChecks, TheLevelCheckStopsAtTheFirstUnfinishedRack) {
  // Rack 0 mixed and full; rack 1 dealt a full row of one kind, which no check has reached.
  LevelDesc desc;
  desc.totalItems = 3;
  desc.racks = {Rack3({0, 2}, {{T, T, T}}), Rack3({0, -2}, {{T, T, T}})};
  BuildBoard(desc);
  Activate();
  Redeal({0, 2, 0, 1, 1, 1});
  level().CheckLevelComplete();
  RunFor(1);
  EXPECT_EQ(FrontKinds(1), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(Plays("modelDone"), 0);
}

TEST_F(RackChecks, ARackWithAnEmptySecondRowIsFinishedOnceItsFrontIsEmpty) {
  LevelDesc desc;
  desc.totalItems = 1;
  desc.racks = {Rack3({0, 2}, {{T, T, T}, {F, F, F}, {F, F, F}}),
                Rack3({0, -2}, {{F, F, F}, {F, F, F}})};
  desc.racks[0].layout.rows[2].row = {T, T, T};  // never shown
  BuildBoard(desc);
  Activate();
  EXPECT_EQ(level().goodsItems.size(), 6u) << "six cells, two triples of the one kind";
  level().CheckLevelComplete();
  RunFor(0.4f);
  EXPECT_EQ(FrontKinds(0), (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(BackKinds(0), (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(host->wins, 1);
  EXPECT_EQ(level().goodsItems.size(), 3u) << "the third row waits in the queue for ever";
}

}  // namespace
