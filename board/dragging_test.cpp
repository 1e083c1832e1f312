// Moving goods with the pointer: drags that snap or fly back, taps that select, slot taps that
// send the selection, and the landing half a second later.
#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/board_sound.h"

namespace {

using engine::Vec3;

// Rack 0 at y = 2 and rack 1 at y = -2, slots at x = -1, 0, 1. The camera shows 192 pixels per
// world unit, so the world points below are exact in screen pixels.
class Dragging : public BoardFixture {
 protected:
  void SetUp() override {
    LevelDesc desc;
    desc.totalItems = 3;
    desc.racks = {Rack3({0, 2}, {{T, T, F}, {T, T, T}, {T, F, F}}),
                  Rack3({0, -2}, {{T, F, F}, {T, F, F}})};
    BuildBoard(desc);
    Activate();
    // Rack 0: front 0 1 -, back 2 2 0, queue 1; rack 1: front 2, back 1.
    Redeal({0, 1, 2, 2, 0, 1, 2, 1});
  }
};

TEST_F(Dragging, PressAndReleaseOnTheSpotIsATapWithOnlyThePickSound) {
  GoodsItem* g = item(0, 0);
  Tap(At(g));
  EXPECT_EQ(Plays("pick"), 1);
  EXPECT_EQ(host->timerStarts, 1);
  EXPECT_TRUE(GoodsItem::firstClick);
  EXPECT_EQ(LevelController::slectedItem.get(), g);
  EXPECT_EQ(g->rootSprite()->sortingLayerName(), "Draging");
  RunFor(1);
  EXPECT_EQ(Plays("drop"), 0) << "a tap does not land";
  EXPECT_EQ(g->rootSprite()->sortingLayerName(), "Draging");
  // Only the first press starts the countdown.
  Tap(At(item(0, 1)));
  EXPECT_EQ(host->timerStarts, 1);
}

TEST_F(Dragging, TheItemFollowsThePointerKeepingWhereItWasGrabbed) {
  GoodsItem* g = item(0, 0);
  const Vec3 grab = At(g) + Vec3{0.25f, 0.25f, 0};
  Press(grab);
  EXPECT_TRUE(g->isDragging);
  MoveTo({2, 0, 0});
  EXPECT_EQ(At(g), (Vec3{1.75f, -0.25f, 0}));
}

struct DropCase {
  const char* name;
  float snapTh;
  Vec3 dropAt;
  int expectedSlot;  // front slot of rack 1 it lands in; -1: back to its own slot
};
void PrintTo(const DropCase& c, std::ostream* os) {
  *os << c.name;
}

class Drops : public Dragging, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, TheSingleNearestSlotDecides) {
  const DropCase& c = GetParam();
  GoodsItem* g = item(0, 1);  // from rack 0 slot 1; rack 1 holds an item in slot 0 only
  g->snapTh = c.snapTh;
  Drag(At(g), c.dropAt);
  RunFor(0.55f);
  RackSlot& expected = c.expectedSlot < 0 ? front(0, 1) : front(1, c.expectedSlot);
  EXPECT_EQ(g->slot.get(), &expected);
  EXPECT_EQ(expected.item.get(), g);
  EXPECT_EQ(At(g), At(expected));
  EXPECT_EQ(Plays("drop"), 1);
  EXPECT_EQ(g->rootSprite()->sortingLayerName(), "FrontLayer");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Drops,
    ::testing::Values(
        // Exactly snapTh from rack 1's slot 1, nearer than any other slot: it snaps.
        DropCase{"AtExactlySnapThSnaps", 1.0f, {0, -1, 0}, 1},
        DropCase{"JustBeyondSnapThFliesBack", 0.999f, {0, -1, 0}, -1},
        // Half-way between rack 1's slots 1 and 2: the earlier one wins.
        DropCase{"EqualDistancesTakeTheEarlierSlot", 1.0f, {0.5f, -2, 0}, 1},
        // Nearest is rack 1's filled slot 0; slot 1 is free and within snapTh, but farther.
        DropCase{"NearestFilledFliesBackEvenWithAFreeSlotInReach", 3.0f, {-0.75f, -2, 0}, -1},
        DropCase{"NextToItsOwnSlotFliesBack", 1.0f, {0.25f, 2, 0}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dragging, ASnapMovesTheItemAndTheLandingChecksBothRacksHalfASecondLater) {
  GoodsItem* g = item(0, 1);
  RackSlot& from = front(0, 1);
  Drag(At(g), At(front(1, 1)));
  // At once: the slots change hands and the old slot takes presses again.
  EXPECT_EQ(g->slot.get(), &front(1, 1));
  EXPECT_EQ(g->previousSlot.get(), &from);
  EXPECT_FALSE(from.isFilled);
  EXPECT_EQ(from.item, nullptr);
  EXPECT_TRUE(from.collider()->enabled());
  EXPECT_FALSE(front(1, 1).collider()->enabled());
  EXPECT_EQ(g->object().parent(), &rack(1).object());
  EXPECT_TRUE(log.Contains("Slot 1 (RackSlot)"));
  RunFor(0.45f);
  EXPECT_EQ(Plays("drop"), 0);
  RunFor(0.1f);
  EXPECT_EQ(Plays("drop"), 1);
  EXPECT_EQ(g->rootSprite()->sortingLayerName(), "FrontLayer");
}

TEST_F(Dragging, DraggingTheLastItemOutOfAFrontRowBringsItsBackRowForwardAtTheLanding) {
  // Rack 1 holds one item in front and one in back; its queue is empty.
  GoodsItem* last = item(1, 0);
  GoodsItem* waiting = backItem(1, 0);
  Drag(At(last), At(front(0, 2)));
  RunFor(0.55f);
  EXPECT_EQ(item(1, 0), waiting);
  EXPECT_EQ(waiting->rootSprite()->sortingLayerName(), "FrontLayer");
  EXPECT_EQ(waiting->rootSprite()->color(), (engine::Color{1, 1, 1, 1}));
  EXPECT_TRUE(waiting->collider()->enabled());
  EXPECT_FALSE(front(1, 0).collider()->enabled());
  EXPECT_TRUE(front(1, 1).collider()->enabled());
  RunFor(0.5f);
  EXPECT_EQ(At(waiting), At(front(1, 0)));
}

TEST_F(Dragging, TapHeightsAndPassingTheSelection) {
  GoodsItem* a = item(0, 0);
  GoodsItem* b = item(0, 1);
  Tap(At(a));
  RunFor(0.3f);
  EXPECT_FLOAT_EQ(a->object().localPosition().y, -0.4f);
  Tap(At(b));
  RunFor(0.3f);
  EXPECT_FLOAT_EQ(a->object().localPosition().y, 0.04f);
  EXPECT_FLOAT_EQ(b->object().localPosition().y, -0.1f);
  EXPECT_EQ(LevelController::slectedItem.get(), b);
  Tap(At(b));
  RunFor(0.3f);
  EXPECT_FLOAT_EQ(b->object().localPosition().y, 0.04f);
  EXPECT_EQ(LevelController::slectedItem, nullptr);
}

TEST_F(Dragging, ASlotTapSendsTheSelectionAnywhereAndItLands) {
  GoodsItem* g = item(0, 0);
  Tap(At(g));
  Tap(At(front(1, 2)));
  EXPECT_EQ(LevelController::slectedItem, nullptr);
  EXPECT_EQ(g->slot.get(), &front(1, 2));
  RunFor(0.55f);
  EXPECT_EQ(At(g), At(front(1, 2)));
  EXPECT_EQ(Plays("drop"), 1);
  EXPECT_EQ(g->rootSprite()->sortingLayerName(), "FrontLayer");
}

TEST_F(Dragging, ASlotTapWithoutASelectionDoesNothing) {
  Tap(At(front(1, 2)));
  RunFor(1);
  EXPECT_FALSE(front(1, 2).isFilled);
  EXPECT_EQ(Plays("drop"), 0);
}

TEST_F(Dragging, AFilledSlotIgnoresTheTapAndTheSelectionStays) {
  GoodsItem* g = item(0, 0);
  Tap(At(g));
  front(1, 0).SetColliderEnabled(true);  // a filled slot that can be reached by the pointer
  front(1, 0).OnPointerDown();
  EXPECT_EQ(LevelController::slectedItem.get(), g);
  EXPECT_EQ(g->slot.get(), &front(0, 0));
}

TEST_F(Dragging, ASelectionWhoseItemIsGoneCountsAsNone) {
  GoodsItem* gone = item(0, 0);
  Tap(At(gone));
  engine.Destroy(gone->object());
  Step();
  Tap(At(front(1, 2)));
  EXPECT_FALSE(front(1, 2).isFilled);
  GoodsItem* b = item(0, 1);
  Tap(At(b));
  RunFor(0.3f);
  EXPECT_FLOAT_EQ(b->object().localPosition().y, -0.4f) << "a fresh selection, not a passed one";
}

// A press stops the move an item is making; whether it flies into a new slot or back to its
// own, a tap during the flight still leaves it at its slot, selected.
TEST_F(Dragging, ATapDuringAFlightStillEndsAtTheSlot) {
  struct Flight {
    const char* name;
    Vec3 dropAt;
    int rack, slot;  // where it must end
  };
  for (const Flight& f : {Flight{"into a slot", At(front(1, 1)) + Vec3{0.4f, 0.4f, 0}, 1, 1},
                          Flight{"back to its own", Vec3{0.3f, 0.3f, 0}, 0, 1}}) {
    SCOPED_TRACE(f.name);
    Redeal({0, 1, 2, 2, 0, 1, 2, 1});
    LevelController::slectedItem = nullptr;
    GoodsItem* g = item(0, 1);
    Drag(At(g), f.dropAt);
    RunFor(0.2f);
    const Vec3 midway = At(g);
    ASSERT_NE(midway, At(front(f.rack, f.slot))) << "still flying";
    Tap(midway);
    EXPECT_EQ(LevelController::slectedItem.get(), g);
    RunFor(0.6f);
    EXPECT_EQ(g->slot.get(), &front(f.rack, f.slot));
    EXPECT_FLOAT_EQ(At(g).x, At(front(f.rack, f.slot)).x) << "not hovering between racks";
    EXPECT_FLOAT_EQ(g->object().localPosition().y, -0.4f) << "at the selected height";
    Tap(At(g));  // deselect for the next case
    RunFor(0.3f);
  }
}

// The selection ends when its item leaves the front row, so a slot tap cannot pull a back-row
// item forward.
TEST_F(Dragging, ASelectionDealtIntoABackRowEnds) {
  GoodsItem* g = item(0, 1);  // kind 1
  Tap(At(g));
  ASSERT_EQ(LevelController::slectedItem.get(), g);
  // Every kind 1 item into rack 0's back row: front 0 2 -, back 1 1 1.
  Redeal({0, 2, 1, 1, 1, 0, 2, 2});
  ASSERT_EQ(BackKinds(0), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(LevelController::slectedItem, nullptr);
  Tap(At(front(0, 2)));
  RunFor(0.6f);
  EXPECT_FALSE(front(0, 2).isFilled);
  EXPECT_EQ(g->rootSprite()->sortingLayerName(), "BackLayer");
}

// Two landings in the same moment are both heard: the second, finding the gameplay source busy,
// takes one of the board's spare voices, which live under the sound manager.
TEST_F(Dragging, OverlappingLandingsAreAllHeard) {
  GoodsItem* a = item(0, 0);
  GoodsItem* b = item(0, 1);
  Tap(At(a));
  Tap(At(front(1, 1)));  // the slot tap and its landing
  Tap(At(b));
  Tap(At(front(1, 2)));  // two frames later: within the first drop's clip
  RunFor(0.6f);
  EXPECT_EQ(Plays("drop"), 2);
  engine::Object* voices = engine.Find("SoundManager")->FindChild(kBoardVoicesName);
  ASSERT_NE(voices, nullptr);
  EXPECT_EQ(voices->ComponentCount(), std::size_t(kBoardSpareVoices));
}

}  // namespace
