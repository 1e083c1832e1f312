// The find-match and reshuffle boosters on the board, and the guards that keep them, the
// player and the rack clears from acting on the same goods twice.
#include <gtest/gtest.h>

#include <map>

#include "board/board_fixture.h"

namespace {

using engine::Vec3;

// Rack 0 (y = 2): two rows. Rack 1 (y = -2): three rows. Fifteen cells for four kinds: one extra
// triple of kind 0, so kind 0 has six goods and the others three.
class Boosters : public BoardFixture {
 protected:
  void SetUp() override {
    LevelDesc desc;
    desc.totalItems = 4;
    desc.racks = {Rack3({0, 2}, {{T, T, T}, {T, T, T}}),
                  Rack3({0, -2}, {{T, T, T}, {T, T, T}, {T, T, T}})};
    BuildBoard(desc);
    Activate();
  }
  // Deals rack 0's front, rack 0's back, rack 1's front; the rest follow in any order.
  void Front(std::vector<int> rack0, std::vector<int> back0, std::vector<int> rack1) {
    std::vector<int> kinds = rack0;
    kinds.insert(kinds.end(), back0.begin(), back0.end());
    kinds.insert(kinds.end(), rack1.begin(), rack1.end());
    Redeal(kinds);
  }
};

TEST_F(Boosters, FindMatchTakesTheKindEarlierInPrototypeOrder) {
  Front({1, 1, 0}, {2, 2, 2}, {1, 0, 0});
  level().FindMatch();
  EXPECT_TRUE(level().findingMatch);
  RunFor(0.55f);
  EXPECT_EQ(FrontKinds(0), (std::vector<int>{1, 1, -1}));
  EXPECT_EQ(FrontKinds(1), (std::vector<int>{1, -1, -1}));
  EXPECT_FALSE(level().findingMatch);
  EXPECT_EQ(level().goodsItems.size(), 12u);
  EXPECT_EQ(host->words, 0) << "a find-match is not celebrated";
  EXPECT_EQ(Plays("modelDone"), 0);
}

TEST_F(Boosters, FindMatchTakesTheFirstThreeInFrontSlotOrderAndFliesThemToTheCentre) {
  Front({0, 2, 0}, {3, 3, 3}, {0, 0, 2});
  GoodsItem* fourth = item(1, 1);
  std::vector<engine::Ref<GoodsItem>> taken{item(0, 0), item(0, 2), item(1, 0)};
  level().FindMatch();
  RunFor(0.25f);
  EXPECT_GT(At(taken[0].get()).x, -1);
  EXPECT_LT(At(taken[0].get()).y, 2);
  EXPECT_EQ(taken[0]->slot.get(), &front(0, 0)) << "it stays in its slot while it flies";
  RunFor(0.3f);
  for (auto& g : taken) EXPECT_EQ(g, nullptr);
  EXPECT_EQ(item(1, 1), fourth);
  // The emptied slots keep their colliders off: no slot taps until a drop fills them.
  EXPECT_FALSE(front(0, 0).isFilled);
  EXPECT_FALSE(front(0, 0).collider()->enabled());
  engine::Object* burst = engine.Find("StarParticle");
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->WorldPosition(), (Vec3{0, 0, 0}));
  Tap(At(item(0, 1)));
  Tap(At(front(0, 0)));
  EXPECT_NE(LevelController::slectedItem, nullptr) << "the slot took no tap";
  Drag(At(item(0, 1)), At(front(0, 0)));
  EXPECT_EQ(item(0, 0), LevelController::slectedItem.get()) << "but it takes drops";
}

TEST_F(Boosters, AKindWithOneGoodsItemInTheBackRowIsNotChosenAndASecondTryWorks) {
  Front({0, 2, 3}, {0, 1, 1}, {0, 1, 2});
  level().FindMatch();
  EXPECT_FALSE(level().findingMatch);
  RunFor(0.6f);
  EXPECT_EQ(level().goodsItems.size(), 15u);
  Front({0, 2, 3}, {1, 1, 1}, {0, 0, 2});
  level().FindMatch();
  RunFor(0.6f);
  EXPECT_EQ(level().goodsItems.size(), 12u);
}

TEST_F(Boosters, ASecondFindMatchDuringTheFlightDoesNothing) {
  Front({0, 0, 0}, {2, 3, 2}, {0, 0, 0});
  level().FindMatch();
  RunFor(0.25f);
  level().FindMatch();
  RunFor(0.6f);
  EXPECT_EQ(level().goodsItems.size(), 12u);
  EXPECT_EQ(FrontKinds(1), (std::vector<int>{0, 0, 0}));
}

TEST_F(Boosters, GoodsInFlightCannotBePressed) {
  Front({0, 0, 0}, {2, 2, 2}, {1, 0, 1});
  level().FindMatch();
  RunFor(0.1f);
  GoodsItem* flying = item(0, 1);
  Press(At(flying));
  EXPECT_EQ(Plays("pick"), 0);
  EXPECT_FALSE(flying->isDragging);
  Release(At(flying));
}

TEST_F(Boosters, AFindMatchThatEmptiesAFrontRowBringsItsBackRowForward) {
  Front({0, 0, 0}, {2, 3, 2}, {1, 3, 1});
  level().FindMatch();
  RunFor(0.55f);
  EXPECT_EQ(FrontKinds(0), (std::vector<int>{2, 3, 2}));
  EXPECT_EQ(BackKinds(0), (std::vector<int>{-1, -1, -1}));
}

TEST_F(Boosters, AClearAndAFindMatchOverlappingClearEachItemOnceAndWinOnce) {
  // A small level: rack 0 is dealt kind 0, rack 1 kind 1, nothing behind.
  LevelDesc desc;
  desc.totalItems = 2;
  desc.racks = {Rack3({0, 2}, {{T, T, T}}), Rack3({0, -2}, {{T, T, T}})};
  levelObject->SetActive(false);
  engine.Destroy(*levelObject);
  Step();
  levelObject = &BuildLevelObject(engine, desc, "Small");
  level().gameController = host;
  Activate();
  Redeal({0, 0, 0, 1, 1, 1});

  // A landing's check starts rack 0's clear; during its slide the hammer finds kind 1, because
  // the sliding goods are off limits.
  rack(0).CheckRackFilled();
  RunFor(0.1f);
  level().FindMatch();
  EXPECT_TRUE(level().findingMatch);
  // Further checks during the slide and the flight start nothing new.
  level().CheckLevelComplete();
  rack(1).CheckRackFilled();
  RunFor(0.3f);  // the clear ends; its level check meets rack 1's goods in flight
  EXPECT_EQ(Plays("modelDone"), 1);
  EXPECT_EQ(host->wins, 0);
  RunFor(0.3f);  // the find-match ends and its level check finds the board empty
  EXPECT_EQ(host->words, 1);
  EXPECT_EQ(host->wins, 1);
  EXPECT_TRUE(level().goodsItems.empty());
  level().CheckLevelComplete();
  EXPECT_EQ(host->wins, 1);
}

TEST_F(Boosters, AReshuffleGathersEveryItemAndDealsAgainFromTheFirstRack) {
  Front({0, 1, 0}, {3, 2, 1}, {2, 3, 0});
  // Clear one triple first, so that the new deal leaves the last true cells empty.
  level().FindMatch();
  RunFor(0.55f);
  ASSERT_EQ(level().goodsItems.size(), 12u);
  GoodsItem* selected = item(0, 1);
  Tap(At(selected));

  host->StartRoutine(level().ReInitialize());
  EXPECT_TRUE(level().reshuffling());
  EXPECT_FALSE(front(0, 1).isFilled);
  RunFor(0.5f);
  EXPECT_LT(engine::Distance(At(selected), {0, 0, 0}),
            engine::Distance(At(front(0, 1)), {0, 0, 0}));
  Press(At(selected));
  EXPECT_EQ(Plays("pick"), 1) << "gathered goods take no presses";
  Release(At(selected));
  RunFor(0.55f);
  EXPECT_FALSE(level().reshuffling());

  // Twelve goods over fifteen cells: rack 0's six, then rack 1's first six.
  EXPECT_EQ(LevelController::num, 12);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(item(0, i), nullptr);
    EXPECT_NE(backItem(0, i), nullptr);
    EXPECT_NE(item(1, i), nullptr);
    EXPECT_NE(backItem(1, i), nullptr);
    EXPECT_EQ(rack(1).items[2].goodsItems[i], nullptr) << "the last true cells stay empty";
  }
  std::map<int, int> perKind;
  for (auto& g : level().goodsItems) ++perKind[Kind(g.get())];
  EXPECT_EQ(perKind, (std::map<int, int>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
  // The selection survives the reshuffle while its item stays in play in a front row.
  const bool dealtToFront = selected->slot && selected->slot->item.get() == selected &&
                            selected->rootSprite()->sortingLayerName() != "BackLayer";
  EXPECT_EQ(LevelController::slectedItem.get(), dealtToFront ? selected : nullptr);
  EXPECT_EQ(host->wins, 0);
}

TEST_F(Boosters, AReshuffleDuringAReshuffleDoesNothing) {
  host->StartRoutine(level().ReInitialize());
  RunFor(0.5f);
  host->StartRoutine(level().ReInitialize());
  RunFor(0.55f);
  EXPECT_FALSE(level().reshuffling());
  for (int i = 0; i < 3; ++i) EXPECT_NE(item(0, i), nullptr);
  RunFor(1);
  int deals = 0;  // each reshuffle's deal leaves one burst at the centre
  for (std::size_t r = 0; r < engine.RootCount(); ++r)
    deals += engine.Root(r).name() == "StarParticle" ? 1 : 0;
  EXPECT_EQ(deals, 1);
  Press(At(item(0, 0)));
  EXPECT_EQ(Plays("pick"), 1) << "the dealt goods are in play again";
}

}  // namespace
