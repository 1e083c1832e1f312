// Single tweens: every kind lands on its end value, clocks, start values, jumps, paths, and
// what happens to a tween whose target goes away.
#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/engine_fixture.h"

namespace engine {
namespace {

// Shaped like the interface image: a colour to read and set.
class FakeImage : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }

 private:
  Color color_{1, 1, 1, 1};
};

// The goods hang on the rack, so their world position starts at (1.5, 2.25, 0): the rack's (1, 2,
// 0) plus the local (0.5, 0.25, 0). The expected values of the one-axis world moves in AllKinds
// depend on these numbers, so change them together.
class TweenTest : public EngineFixture {
 protected:
  void SetUp() override {
    Build([&](Engine& e) {
      rack = &e.CreateObject("rack");
      rack->SetLocalPosition({1, 2, 0});
      goods = &e.CreateObject("goods", rack);
      goods->SetLocalPosition({0.5f, 0.25f, 0});
      image = &goods->AddComponent<FakeImage>();
    });
  }
  TweenSystem& tweens() { return Tweens(engine); }
  // Steps frames of `frame` until `t` ends; returns how many it took (or -1 past `limit`).
  int FramesUntilDone(const Tween& t, float frame, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
      Step(frame);
      if (!t.IsActive()) return i;
    }
    return -1;
  }

  // Plain pointers to things the engine owns. The goods and their image go when the rack is
  // destroyed, so a test that destroys it must not use them afterwards.
  Object* rack = nullptr;
  Object* goods = nullptr;
  FakeImage* image = nullptr;
};

// Positions, scales and four-part colours all become a vector of floats, so one exact comparison
// serves every kind of tween.
std::vector<float> Floats(Vec3 v) {
  return {v.x, v.y, v.z};
}

// One kind of tween under test. The tween that make returns must last 0.5 s, because the test
// works out its frame count from that length, and read must give its values in the order of end.
struct KindCase {
  std::string name;
  std::function<Tween(TweenSystem&, Object&, FakeImage&)> make;
  std::function<std::vector<float>(Object&, FakeImage&)> read;
  std::vector<float> end;
};

// The one-axis cases list the untouched axes in their end values too: a MoveX that also wrote y
// would miss the 2.25 and fail.
std::vector<KindCase> AllKinds() {
  // End values chosen to be awkward in binary where the engine's transform allows it.
  const std::vector<Vec3> path = {{2, 3, 0}, {4.5f, 1.25f, 0}};
  return {
      {"Move",
       [](TweenSystem& t, Object& o, FakeImage&) {
         // World targets are kept exact in binary, because the engine has to go through the rack's
         // offset: 3.5 - 1 = 2.5 and -1.25 - 2 = -3.25 lose nothing on the way there or back.
         return t.Move(o, {3.5f, -1.25f, 2}, 0.5f);
       },
       [](Object& o, FakeImage&) { return Floats(o.WorldPosition()); },
       {3.5f, -1.25f, 2}},
      {"MoveX",
       [](TweenSystem& t, Object& o, FakeImage&) { return t.MoveX(o, -2.75f, 0.5f); },
       [](Object& o, FakeImage&) { return Floats(o.WorldPosition()); },
       {-2.75f, 2.25f, 0}},
      {"MoveY",
       [](TweenSystem& t, Object& o, FakeImage&) { return t.MoveY(o, 5.5f, 0.5f); },
       [](Object& o, FakeImage&) { return Floats(o.WorldPosition()); },
       {1.5f, 5.5f, 0}},
      {"MoveLocal",
       [](TweenSystem& t, Object& o, FakeImage&) {
         // None of these three has an exact binary form, so start + (end - start) could come out a
         // bit off. The exact comparison holds only if the last frame yields the end value itself.
         return t.MoveLocal(o, {0.1f, -0.3f, 0.7f}, 0.5f);
       },
       [](Object& o, FakeImage&) { return Floats(o.localPosition()); },
       {0.1f, -0.3f, 0.7f}},
      {"MoveLocalX",
       [](TweenSystem& t, Object& o, FakeImage&) { return t.MoveLocalX(o, 0.0f, 0.5f); },
       [](Object& o, FakeImage&) { return Floats(o.localPosition()); },
       {0.0f, 0.25f, 0}},
      {"MoveLocalY",
       [](TweenSystem& t, Object& o, FakeImage&) { return t.MoveLocalY(o, 0.1f, 0.5f).From(0.7f); },
       [](Object& o, FakeImage&) { return Floats(o.localPosition()); },
       {0.5f, 0.1f, 0}},
      {"ScaleUniform",
       [](TweenSystem& t, Object& o, FakeImage&) { return t.Scale(o, 0.7f, 0.5f); },
       [](Object& o, FakeImage&) { return Floats(o.localScale()); },
       {0.7f, 0.7f, 0.7f}},
      {"ScalePerAxis",
       [](TweenSystem& t, Object& o, FakeImage&) {
         return t.Scale(o, {1.2f, 0.3f, 0}, 0.5f);
       },
       [](Object& o, FakeImage&) { return Floats(o.localScale()); },
       {1.2f, 0.3f, 0}},
      {"Color",
       [](TweenSystem& t, Object&, FakeImage& i) {
         return t.ColorTo(i, {0, 0, 0, 0.7f}, 0.5f);
       },
       [](Object&, FakeImage& i) {
         Color c = i.color();
         return std::vector<float>{c.r, c.g, c.b, c.a};
       },
       {0, 0, 0, 0.7f}},
      {"Jump",
       [](TweenSystem& t, Object& o, FakeImage&) {
         // The goods already stand at world y 2.25, so the straight path is level and the rise of
         // 0.3 has to be wholly gone in the last frame.
         return t.Jump(o, {4.25f, 2.25f, 0}, 0.3f, 0.5f);
       },
       [](Object& o, FakeImage&) { return Floats(o.WorldPosition()); },
       {4.25f, 2.25f, 0}},
      {"Path",
       [path](TweenSystem& t, Object& o, FakeImage&) {
         // The lambda holds its own copy of the points, since the local vector is gone once
         // AllKinds returns.
         return t.Path(o, path, 0.5f).SetEase(Ease::Linear);
       },
       [](Object& o, FakeImage&) { return Floats(o.WorldPosition()); },
       {4.5f, 1.25f, 0}},
  };
}

TEST_F(TweenTest, EveryKindLandsExactlyOnItsEndInItsLastFrameAtAnyFrameLength) {
  for (float frame : {1.0f / 60, 1.0f / 30, 0.07f, 0.3f, 2.0f}) {
    for (const KindCase& k : AllKinds()) {
      SCOPED_TRACE(k.name + " in frames of " + std::to_string(frame));
      // The case before left the goods, their scale or their colour at its end value. Without this
      // reset a tween could start where it should end, and the check for arriving early would
      // fail.
      goods->SetLocalPosition({0.5f, 0.25f, 0});
      goods->SetLocalScale({1, 1, 1});
      image->SetColor({1, 1, 1, 1});
      Tween t = k.make(tweens(), *goods, *image);
      // Frames needed to cover 0.5 s, rounded up: 30 at 1/60, 15 at 1/30, 8 at 0.07, 2 at 0.3 and
      // 1 at 2.0. The small subtraction keeps a quotient a hair above a whole number, such as
      // 30.000001, from counting as one frame more.
      const int expected = int(std::ceil(0.5f / frame - 1e-4f));
      for (int i = 1; i < expected; ++i) {
        Step(frame);
        ASSERT_TRUE(t.IsActive()) << "ended early, in frame " << i;
        // Compares the whole vector, so one component still on its way is enough to pass.
        EXPECT_NE(k.read(*goods, *image), k.end) << "at its end early, in frame " << i;
      }
      Step(frame);
      EXPECT_FALSE(t.IsActive());
      EXPECT_EQ(k.read(*goods, *image), k.end);
    }
  }
  // All 55 tweens, eleven kinds at five frame lengths, must have left the active count again.
  EXPECT_EQ(tweens().ActiveTweens(), 0u);
}

TEST_F(TweenTest, ADropInStartsAtItsFromValueAtOnceAndBouncesDownToTheSlot) {
  Tween t = tweens().MoveLocalY(*goods, 0.1f, 0.5f).SetEase(Ease::OutBounce).From(0.7f);
  EXPECT_EQ(goods->localPosition().y, 0.7f) << "put at the start before the first frame";
  RunFor(0.25f);  // half time: out-bounce at 0.5 is 0.765625 of the way
  // That is 0.7 - 0.6 * 0.765625, about 0.2406.
  EXPECT_NEAR(goods->localPosition().y, 0.7f + (0.1f - 0.7f) * 0.765625f, 1e-5f);
  EXPECT_EQ(goods->localPosition().x, 0.5f) << "a one-axis move leaves the others alone";
  RunFor(0.25f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(goods->localPosition().y, 0.1f);
}

TEST_F(TweenTest, DefaultEasingIsOutQuadAndTheStartIsReadWhenTheTweenFirstMoves) {
  Tween t = tweens().MoveLocalX(*goods, 2.5f, 1.0f);
  goods->SetLocalPosition({1.5f, 0.25f, 0});  // moved after the tween was made
  Step(0.5f);
  // From 1.5 to 2.5, three quarters of the way is 2.25. A start read when the tween was made would
  // give 0.5 + 2 * 0.75 = 2.0 instead.
  EXPECT_NEAR(goods->localPosition().x, 1.5f + 1.0f * 0.75f, 1e-6f);
  Step(0.5f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ATweenMadeDuringAFrameEndsWithAWaitOfTheSameLengthStartedThere) {
  struct Mover : Component {
    long tweenEnd = 0, waitEnd = 0;
    void Start() override {
      // The tween's target is the object this component sits on, so the captured pointer cannot
      // outlive it: once the object is destroyed, the tween stops without calling back.
      Tweens(engine()).MoveLocalX(object(), 3, 0.5f).OnComplete([this] {
        tweenEnd = engine().frameCount();
      });
      StartRoutine(Wait());
    }
    Routine Wait() {
      co_await WaitForSeconds{0.5f};
      waitEnd = engine().frameCount();
    }
  };
  Mover& mover = goods->AddComponent<Mover>();
  RunFor(1.0f);
  // Both fields start at 0, so the equality below would also hold if neither the callback nor the
  // routine had ever got there.
  EXPECT_GT(mover.tweenEnd, 0);
  EXPECT_EQ(mover.tweenEnd, mover.waitEnd);
  EXPECT_EQ(mover.tweenEnd, 31) << "made in frame 1, 30 frames of 1/60 s later";
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsStoppedAndGameTimeOnesWait) {
  Object& panel = engine.CreateObject("panel");
  engine.SetTimeScale(0);
  Tween game = tweens().Scale(*goods, 2.0f, 0.5f);
  Tween real = tweens().MoveLocal(panel, {0, 0, 0}, 0.5f).SetUpdate(UpdateMode::Real);
  // Set after the tween was made but before it first moves, so 900 is the start it reads and the
  // panel has a real way to go.
  panel.SetLocalPosition({900, 0, 0});
  RunFor(0.5f);
  EXPECT_FALSE(real.IsActive());
  EXPECT_EQ(panel.localPosition(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(game.IsActive());
  EXPECT_EQ(goods->localScale(), (Vec3{1, 1, 1}));
  engine.SetTimeScale(1);
  // The game-time tween still needs its full 0.5 s, as none of the stopped time counted.
  RunFor(0.5f);
  EXPECT_FALSE(game.IsActive());
  EXPECT_EQ(goods->localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, AJumpIsItsHeightAboveTheStraightPathAtHalfTime) {
  goods->SetWorldPosition({0, 0, 0});
  Tween t = tweens().Jump(*goods, {2, 1, 0}, 0.8f, 1.0f);
  // The straight path's point at half time is where out-quad puts it: 0.75 of the way.
  Step(0.5f);
  EXPECT_NEAR(goods->WorldPosition().x, 1.5f, 1e-5f);
  // The line is at 0.75 here and the full 0.8 comes on top, giving 1.55. A rise that followed the
  // eased 0.75 instead of the clock would already be past its peak.
  EXPECT_NEAR(goods->WorldPosition().y, 0.75f + 0.8f, 1e-5f);
  Step(0.5f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(goods->WorldPosition(), (Vec3{2, 1, 0}));

  // No other moment rises higher above the line.
  goods->SetWorldPosition({0, 0, 0});
  // Start and end share y 0, so the height read below is the rise alone, and linear easing keeps
  // the path in step with the clock.
  tweens().Jump(*goods, {2, 0, 0}, 0.8f, 1.0f).SetEase(Ease::Linear);
  float highest = 0, highestAt = 0;
  // Frame 50 falls on half time. The strict comparison keeps the first of equal heights.
  for (int i = 1; i <= 100; ++i) {
    Step(0.01f);
    if (goods->WorldPosition().y > highest)
      highest = goods->WorldPosition().y, highestAt = i * 0.01f;
  }
  EXPECT_NEAR(highest, 0.8f, 1e-5f);
  EXPECT_NEAR(highestAt, 0.5f, 1e-4f);
}

TEST_F(TweenTest, APathPassesThroughItsPointsAtConstantSpeed) {
  goods->SetWorldPosition({0, 0, 0});
  const std::vector<Vec3> points = {{1, 2, 0}, {3, 0, 0}};
  Tween t = tweens().Path(*goods, points, 1.0f, 10).SetEase(Ease::Linear);
  // The trail begins with the position before the first frame, hence 201 entries for 200 frames of
  // 1/200 s.
  std::vector<Vec3> trail = {goods->WorldPosition()};
  while (t.IsActive()) {
    Step(1.0f / 200);
    trail.push_back(goods->WorldPosition());
  }
  ASSERT_EQ(trail.size(), 201u);
  EXPECT_EQ(trail.back(), (Vec3{3, 0, 0}));
  float closest = 1e9f;
  for (const Vec3& p : trail) closest = std::min(closest, Distance(p, points[0]));
  std::vector<float> steps;
  // Straight distances between neighbouring frames, 200 of them. They stand in for speed, since
  // all frames are equally long.
  for (std::size_t i = 1; i < trail.size(); ++i) steps.push_back(Distance(trail[i - 1], trail[i]));
  const float mean = [&] {
    float sum = 0;
    for (float s : steps) sum += s;
    return sum / float(steps.size());
  }();
  EXPECT_LT(closest, mean) << "passes within one frame's travel of the middle point";
  for (std::size_t i = 0; i < steps.size(); ++i)
    EXPECT_NEAR(steps[i], mean, mean * 0.05f) << "frame " << i + 1;  // chords cut corners
}

TEST(CatmullRomPathTest, SamplesIncludeEveryPointAndARepeatedStartIsSkipped) {
  CatmullRomPath path;
  const std::vector<Vec3> points = {{0, 0, 0}, {1, 2, 0}, {3, 0, 0}};
  path.Assign(points, 4);
  path.Build({0, 0, 0});  // the caller listed the start again
  ASSERT_EQ(path.points().size(), 3u);
  // Three points make two segments of 4 pieces each, plus the first sample: 2 * 4 + 1 = 9. Sample
  // 4 closes the first segment, so it must be the middle point itself.
  ASSERT_EQ(path.samples().size(), 9u);
  EXPECT_EQ(path.samples()[4], (Vec3{1, 2, 0}));
  EXPECT_EQ(path.End(), (Vec3{3, 0, 0}));
  EXPECT_EQ(path.PointAt(0), (Vec3{0, 0, 0}));
  EXPECT_EQ(path.PointAt(1), (Vec3{3, 0, 0}));
  // A line through all three points cannot be shorter than the two straight stretches, about 2.236
  // + 2.828 = 5.064. The margin only allows for rounding.
  EXPECT_GT(path.Length(), Distance({0, 0, 0}, {1, 2, 0}) + Distance({1, 2, 0}, {3, 0, 0}) - 1e-4f);
}

TEST_F(TweenTest, ADestroyedTargetStopsItsTweensWithoutACallback) {
  int calls = 0;
  Object* target = goods;
  // The callback touches its target: called after the free, the sanitizer would catch it.
  tweens().MoveLocalX(*goods, 3, 0.5f).OnComplete([&calls, target] {
    target->SetName("arrived");
    ++calls;
  });
  // This tween is bound to a component rather than an object, and has to stop just the same when
  // the component goes with its object.
  tweens().ColorTo(*image, {0, 0, 0, 0}, 0.5f).OnComplete([&calls] { ++calls; });
  // Stands outside the rack, so its tween shows that stopping the others leaves the rest of the
  // pass running.
  Object& other = engine.CreateObject("other");
  Tween survivor = tweens().MoveLocalX(other, 3, 0.5f);
  RunFor(0.2f);
  engine.Destroy(*rack);  // the goods go with their rack
  RunFor(0.5f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(survivor.IsActive());
  EXPECT_EQ(other.localPosition().x, 3.0f);
  EXPECT_EQ(tweens().ActiveTweens(), 0u);
}

TEST_F(TweenTest, LoadingAnotherSceneStopsTheOldScenesTweens) {
  int calls = 0;
  tweens().Scale(*goods, 2.0f, 0.5f).OnComplete([&calls] { ++calls; });
  engine.AddScene("Next", [](Engine& e) { e.CreateObject("fresh"); });
  Step();
  engine.LoadScene("Next");
  // Twice the tween's length: one that outlived its target would have finished and called back by
  // now.
  RunFor(1.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens().ActiveTweens(), 0u);
}

TEST_F(TweenTest, KillStopsOnlyTheTweensOfItsTargetWithoutCallbacks) {
  int calls = 0;
  Object& other = engine.CreateObject("other");
  tweens().MoveLocalX(*goods, 3, 0.5f).OnComplete([&calls] { ++calls; });
  tweens().Scale(*goods, 2.0f, 0.5f).OnComplete([&calls] { ++calls; });
  Tween kept = tweens().MoveLocalX(other, 3, 0.5f);
  RunFor(0.1f);
  // Read in mid-move, after 0.1 s of 0.5, so any later step of the killed tween would show.
  const float x = goods->localPosition().x;
  EXPECT_EQ(tweens().Kill(*goods), 2);
  RunFor(0.5f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(goods->localPosition().x, x) << "stays where it was stopped";
  EXPECT_FALSE(kept.IsActive());
  EXPECT_EQ(other.localPosition().x, 3.0f);
}

TEST_F(TweenTest, ACompletionCallbackCanChainTheNextTweenOnTheSameTarget) {
  // The booster icon's pulse: to 0.8 over 1 s, then to 0.7 over 1 s.
  tweens().Scale(*goods, 0.8f, 1.0f).OnComplete([this] { tweens().Scale(*goods, 0.7f, 1.0f); });
  RunFor(1.0f);
  // Still exactly 0.8: the tween made in the callback counts from this frame and must not move in
  // it.
  EXPECT_EQ(goods->localScale(), (Vec3{0.8f, 0.8f, 0.8f}));
  EXPECT_EQ(tweens().ActiveTweens(), 1u);
  RunFor(1.0f);
  EXPECT_EQ(goods->localScale(), (Vec3{0.7f, 0.7f, 0.7f}));
  EXPECT_EQ(tweens().ActiveTweens(), 0u);
}

TEST_F(TweenTest, CallbacksAreReleasedWhenTheirTweenCompletesOrIsKilled) {
  auto token = std::make_shared<int>(0);
  tweens().MoveLocalX(*goods, 1, 0.1f).OnComplete([token] { ++*token; });
  Tween killed = tweens().Scale(*goods, 2.0f, 1.0f).OnComplete([token] { ++*token; });
  // One reference here and one in each stored callback; a stray copy kept inside the system would
  // show as a fourth.
  EXPECT_EQ(token.use_count(), 3);
  RunFor(0.1f);
  EXPECT_EQ(*token, 1);
  EXPECT_EQ(token.use_count(), 2);
  killed.Kill();
  // Killing drops the callback at once, without waiting for a frame, and the count in the token
  // shows it was not run.
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(*token, 1);
}

TEST_F(TweenTest, AStaleHandleDoesNothingAndAWrongFromIsReported) {
  Tween first = tweens().MoveLocalX(*goods, 1, 0.1f);
  RunFor(0.1f);
  Tween second = tweens().MoveLocalY(*goods, 1, 0.5f);  // reuses the first one's slot
  // The index still points at a slot in use, but its generation has moved on. If the handle got
  // through, From would put y at 9 and Kill would stop the second tween.
  first.SetEase(Ease::OutBounce).From(9.0f).Kill();
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(goods->localPosition().y, 0.25f);

  // Three values for a one-axis tween: the call leaves the target where it is and logs a message.
  second.From(Vec3{1, 2, 3});
  EXPECT_TRUE(
      log.Contains("tween: From was given a value of the wrong size for this tween; ignored"));
  EXPECT_EQ(goods->localPosition().y, 0.25f);
}

}  // namespace
}  // namespace engine
