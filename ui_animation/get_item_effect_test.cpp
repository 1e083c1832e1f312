// The collect effect: pools made at start, launches that never create icons, the three flight
// styles at the times their tuning gives, and arrivals.
#include "ui_animation/get_item_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "audio/sound_manager.h"
#include "platform/present/audio_system.h"
#include "platform/present/canvas.h"
#include "platform/present/rect_transform.h"
#include "platform/random.h"
#include "platform/testing/engine_fixture.h"

namespace {

using engine::Object;
using engine::Vec3;

// Runs the effect in a small built scene, stepping in fixed frames of 0.01 s. SetUp makes one
// kind, "rewardCoins", with the default pool of 20, and steps once so that Start has run before a
// test body begins. The flight tests seed the generator, draw the values the launch will draw,
// seed it again and launch, which lets them compute the expected points and times. They therefore
// depend on the order of the random draws in PlayEffect: a draw added or moved there must be
// matched here.
constexpr float kFrame = 0.01f;
constexpr float kW = 1080;  // the screen width the fixture's engine reports
const Vec3 kFrom{540, 600, 0};
const Vec3 kCounter{200, 1800, 0};

// The pointers belong to the built scene, so a test that loads another scene must not use them
// afterwards.
class GetItemEffectTest : public engine::EngineFixture {
 protected:
  GetItemEffect* effect = nullptr;
  engine::RectTransform* counter = nullptr;
  engine::RectTransform* other = nullptr;
  Object* icons = nullptr;

  void SetUp() override {
    // Tests that do not seed again still get the same flights on every run.
    engine::Random::Seed(11);
    Build([&](engine::Engine& e) {
      auto coinSound = std::make_shared<engine::AudioClip>();
      coinSound->name = "coin";
      coinSound->samples.assign(20000, 0.0f);  // longer than the landings are apart
      BuildSoundManager(e).coin = coinSound;
      Object& canvas = e.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      counter = &Element(e, canvas, "Coins", kCounter);
      other = &Element(e, canvas, "Elsewhere", {900, 100, 0});
      icons = &e.CreateObject("Icons", &canvas);
      Object& coin = e.CreateObject("Coin", icons);
      auto& icon = coin.AddComponent<GetItem>();
      // Set on the template, so that the pool test can check that each copy refers to its own
      // transform and not to this one.
      icon.mRect = &coin.AddComponent<engine::RectTransform>();
      effect = &e.CreateObject("GetItemEffect").AddComponent<GetItemEffect>();
      Item kind;
      kind.mItemName = "rewardCoins";
      kind.mItemTemplate = &icon;
      kind.mItemToWhere = counter;
      // The effect stores a copy of the kind, so later changes must go through effect->mGetItem,
      // as pool() does.
      effect->mGetItem.push_back(kind);
    });
    Step(kFrame);  // the effect starts and fills its pools
  }
  static engine::RectTransform& Element(engine::Engine& e, Object& parent, const char* name,
                                        Vec3 at) {
    Object& o = e.CreateObject(name, &parent);
    o.SetLocalPosition(at);
    return o.AddComponent<engine::RectTransform>();
  }
  std::vector<engine::Ref<GetItem>>& pool() { return effect->mGetItem[0].mItems; }
  int InUse() {
    int n = 0;
    for (auto& icon : pool()) n += icon->mIsInUse;
    return n;
  }
  // Returns the first icon of the pool, which is the one launched only if it was free. Let an
  // earlier flight finish before calling this again.
  GetItem& Launch(GetItemEffectType type, engine::RectTransform* to = nullptr) {
    effect->GetItem("rewardCoins", 1, kFrom, to, type);
    return *pool().front();
  }
  void Run(float seconds) { RunFor(seconds, kFrame); }
  // Draws what a launch draws, in the same order, then rewinds the generator for the launch.
  static float Angle() {
    return engine::Random::Range(0.0f, 360.0f) * std::numbers::pi_v<float> / 180;
  }
};

TEST_F(GetItemEffectTest, ThePoolIsMadeAtStartFromTheTemplateWhichIsSwitchedOff) {
  ASSERT_EQ(pool().size(), 20u);
  EXPECT_FALSE(icons->Child(0).activeSelf());  // the template
  // The template and its 20 copies.
  EXPECT_EQ(icons->ChildCount(), 21u);         // the copies are its siblings
  for (auto& icon : pool()) {
    EXPECT_FALSE(icon->object().activeSelf());
    EXPECT_FALSE(icon->mIsInUse);
    EXPECT_EQ(icon->mRect.get(), icon->object().GetComponent<engine::RectTransform>());
  }
  EXPECT_EQ(GetItemEffect::mInstance.get(), effect);
}

TEST_F(GetItemEffectTest, LaunchesTakeFreeIconsInPoolOrderAndCreateNone) {
  effect->GetItem("rewardCoins", 10, kFrom, nullptr, GetItemEffectType::Explostion_First);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(pool()[std::size_t(i)]->mIsInUse, i < 10) << i;
  effect->GetItem("rewardCoins", 10, kFrom, nullptr, GetItemEffectType::JumpAway_First);
  EXPECT_EQ(InUse(), 20);
  // All 20 icons are in the air, so this request is dropped: it neither waits nor enlarges the
  // pool.
  effect->GetItem("rewardCoins", 10, kFrom, nullptr, GetItemEffectType::FlyAway);
  EXPECT_EQ(InUse(), 20);
  EXPECT_EQ(pool().size(), 20u);
  EXPECT_EQ(icons->ChildCount(), 21u);
  // Names match exactly.
  Run(5);
  // One name differs in case, the other lacks the last letter. The flights before have ended, so
  // zero in use means that no name matched, not that the pool was empty.
  effect->GetItem("RewardCoins", 10, kFrom, nullptr, GetItemEffectType::FlyAway);
  effect->GetItem("rewardCoin", 10, kFrom, nullptr, GetItemEffectType::FlyAway);
  EXPECT_EQ(InUse(), 0);
}

TEST_F(GetItemEffectTest, TheArriveActionRunsOnceForEveryIconThatArrives) {
  int arrived = 0;
  // This batch goes through the transform overload and carries no action, so of the 20 arrivals
  // only the 10 below are counted.
  effect->GetItem("rewardCoins", 10, counter, nullptr, GetItemEffectType::Explostion_First);
  effect->GetItem("rewardCoins", 10, kFrom, nullptr, GetItemEffectType::FlyAway,
                  [&arrived] { ++arrived; });
  Run(5);
  EXPECT_EQ(arrived, 10);
  EXPECT_EQ(InUse(), 0);
  for (auto& icon : pool()) {
    EXPECT_FALSE(icon->object().activeSelf());
    EXPECT_EQ(icon->object().WorldPosition(), kCounter);
  }
}

// Every icon is heard landing, however close together they come.
TEST_F(GetItemEffectTest, EveryLandingIsHeard) {
  effect->GetItem("rewardCoins", 10, kFrom, nullptr, GetItemEffectType::Explostion_First);
  Run(5);
  EXPECT_EQ(InUse(), 0);
  EXPECT_EQ(engine.Get<engine::AudioSystem>().recording().PlayCount("coin"), 10);
}

TEST_F(GetItemEffectTest, AnAbsentTargetMeansTheKindsCounterAndAGivenOneWins) {
  GetItem& icon = Launch(GetItemEffectType::FlyAway);
  EXPECT_EQ(icon.mToWhere.get(), counter);
  Run(5);
  EXPECT_EQ(icon.object().WorldPosition(), kCounter);
  // The first flight has ended, so the same icon is taken again and the reference above still
  // names the one in flight.
  Launch(GetItemEffectType::FlyAway, other);
  EXPECT_EQ(icon.mToWhere.get(), other);
  Run(5);
  EXPECT_EQ(icon.object().WorldPosition(), other->object().WorldPosition());
}

TEST_F(GetItemEffectTest, ABurstGoesOutWithinItsRadiusThenFliesAtItsSpeed) {
  engine::Random::Seed(3);
  // Angle first, then radius, as the burst draws them.
  const float a = Angle();
  const float r = engine::Random::Range(0.1f, 0.15f);
  engine::Random::Seed(3);
  GetItem& icon = Launch(GetItemEffectType::Explostion_First);
  const Vec3 burst = kFrom + Vec3{r * kW * std::sin(a), r * kW * std::cos(a), 0};
  const float out = r / 0.5f;  // 0.2 to 0.3 s
  const float fly = engine::Distance(kCounter, burst) / (2.5f * kW);
  Run(out);
  // Whole frames can run slightly past the end of the burst. The tolerance covers this, since the
  // ease-in hardly moves the icon in its first frame.
  EXPECT_LT(engine::Distance(icon.object().WorldPosition(), burst), 0.5f);
  // Stops about a frame short of the arrival, and the two frames after it step past, so the
  // landing is pinned to that gap without relying on exact rounding.
  Run(fly - kFrame);
  EXPECT_TRUE(icon.mIsInUse);
  Run(2 * kFrame);
  EXPECT_FALSE(icon.mIsInUse);
  EXPECT_EQ(icon.object().WorldPosition(), kCounter);
}

TEST_F(GetItemEffectTest, AHopLandsBesideItsStartPausesAndThenFlies) {
  engine::Random::Seed(4);
  // Side, then distance, then height, as the hop draws them.
  const float side = engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
  const float dx = side * engine::Random::Range(0.05f, 0.2f) * kW;
  const float h = engine::Random::Range(0.1f, 0.25f) * kW;
  engine::Random::Seed(4);
  GetItem& icon = Launch(GetItemEffectType::JumpAway_First);
  const Vec3 landing = kFrom + Vec3{dx, 0, 0};
  const float hop = h / (0.4f * kW);  // 0.25 to 0.625 s
  const float fly = engine::Distance(kCounter, landing) / (2.5f * kW);
  // Rounded up so that the whole hop is played: 0.403 s takes 41 frames, and the excess falls in
  // the pause, where the icon stands still.
  const int hopFrames = int(std::ceil(hop / kFrame));
  float highest = 0;
  for (int f = 0; f < hopFrames; ++f) {
    Step(kFrame);
    highest = std::max(highest, icon.object().WorldPosition().y - kFrom.y);
  }
  // Frames rarely fall exactly on the top of the arc, hence the margin of one unit.
  EXPECT_NEAR(highest, h, 1.0f);
  EXPECT_LT(engine::Distance(icon.object().WorldPosition(), landing), 0.5f);
  // Still for the 0.3 s pause, then on its way.
  const int flyFrom = int(std::floor((hop + 0.3f) / kFrame));
  // Rounded down to stay inside the pause: a hop of 0.403 s gives 0.703 s, so this runs from frame
  // 41 up to 70.
  for (int f = hopFrames; f < flyFrom; ++f) Step(kFrame);
  EXPECT_LT(engine::Distance(icon.object().WorldPosition(), landing), 0.5f);
  Step(kFrame);
  Step(kFrame);
  // The limit is tiny because the ease-in has barely begun; two steps make sure that at least one
  // full frame of flight has passed.
  EXPECT_GT(engine::Distance(icon.object().WorldPosition(), landing), 0.01f);
  Run(fly);
  EXPECT_FALSE(icon.mIsInUse);
}

TEST_F(GetItemEffectTest, ACurvePassesItsMiddlePointAtConstantSpeed) {
  engine::Random::Seed(5);
  const float a = Angle();
  const float d = engine::Random::Range(0.2f, 0.4f) * kW;
  engine::Random::Seed(5);
  GetItem& icon = Launch(GetItemEffectType::FlyAway);
  const Vec3 middle = kFrom + Vec3{d * std::sin(a), d * std::cos(a), 0};
  const float seconds =
      (engine::Distance(kFrom, middle) + engine::Distance(kCounter, middle)) / (1.5f * kW);
  float nearest = 1e9f;
  // Ends more than a frame before the computed arrival, so the icon must still be flying when the
  // loop is done.
  for (float t = 0; t < seconds - kFrame * 1.5f; t += kFrame) {
    Run(kFrame);
    nearest = std::min(nearest, engine::Distance(icon.object().WorldPosition(), middle));
  }
  EXPECT_TRUE(icon.mIsInUse);
  // 1.5 x 1080 x 0.01 = 16.2 units.
  EXPECT_LT(nearest, 1.5f * kW * kFrame);  // within one frame's travel of the middle point
  Run(2 * kFrame);
  EXPECT_FALSE(icon.mIsInUse);
  EXPECT_EQ(icon.object().WorldPosition(), kCounter);
}

TEST_F(GetItemEffectTest, FlightsEndQuietlyWithTheirScene) {
  int arrived = 0;
  effect->GetItem("rewardCoins", 10, kFrom, nullptr, GetItemEffectType::FlyAway,
                  [&arrived] { ++arrived; });
  // The straight way to the counter is about 1247 units, or 0.77 s at 1620 units a second, so
  // after 0.1 s every icon is still in the air.
  Run(0.1f);
  engine.AddScene("Next", [](engine::Engine& e) { e.CreateObject("Empty"); });
  engine.LoadScene("Next");
  Run(5);
  EXPECT_EQ(arrived, 0);
  EXPECT_FALSE(GetItemEffect::mInstance);
}

TEST_F(GetItemEffectTest, NoTargetAtAllLaunchesNothing) {
  // Removed after the pool was filled, so free icons exist and only the lack of a target can stop
  // the launch.
  effect->mGetItem[0].mItemToWhere = nullptr;
  effect->GetItem("rewardCoins", 5, kFrom, nullptr, GetItemEffectType::FlyAway);
  EXPECT_EQ(InUse(), 0);
}

}  // namespace
