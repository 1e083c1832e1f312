// Animators and particle bursts, stepped on game time.
#include <gtest/gtest.h>

#include "platform/present/animator.h"
#include "platform/present/particle_system.h"
#include "platform/present/present_fixture.h"
#include "platform/present/sprite_renderer.h"
#include "platform/random.h"

namespace engine {
namespace {

class PresentAnimationTest : public PresentFixture {};

// The one-second clip most tests here play. The alpha track ends at 0.5 s, halfway through the
// others, and the event falls at that same moment, so the expected numbers below all follow from
// these keys.
AnimationClip Pop(bool loop) {
  AnimationClip clip;
  clip.name = "niceWord1";
  clip.length = 1;
  clip.loop = loop;
  clip.tracks.push_back({AnimatedProperty::PositionY, {{0, 0}, {1, 2}}});
  clip.tracks.push_back({AnimatedProperty::Alpha, {{0, 1}, {0.5f, 0}}});
  clip.tracks.push_back({AnimatedProperty::OrthographicSize, {{0, 5}, {1, 10}}});
  clip.events.push_back({0.5f, "Hit"});
  return clip;
}

TEST_F(PresentAnimationTest, AStateMovesItsPropertiesAndItsEventCallsTheNamedOperation) {
  Animator* animator = nullptr;
  PressProbe* probe = nullptr;
  SpriteRenderer* word = nullptr;
  Build([&](Engine& e) {
    Object& o = e.CreateObject("animator");
    animator = &o.AddComponent<Animator>();
    animator->AddState(Pop(false));
    probe = &o.AddComponent<PressProbe>();
    word = &o.AddComponent<SpriteRenderer>();
    o.AddComponent<Camera>();
  });
  Camera& zoom = *animator->object().GetComponent<Camera>();
  animator->Play("niceWord1");
  EXPECT_EQ(animator->currentState(), "niceWord1");
  // A quarter of the way, y is 2 * 0.25 = 0.5, alpha is 1 - 0.25 / 0.5 = 0.5 and the size is 5 + 5
  // * 0.25 = 6.25; the event at 0.5 s is still ahead.
  RunFor(0.25f);
  EXPECT_NEAR(animator->object().localPosition().y, 0.5f, 1e-4);
  EXPECT_NEAR(word->color().a, 0.5f, 1e-4);
  EXPECT_NEAR(zoom.orthographicSize, 6.25f, 1e-4);
  EXPECT_EQ(probe->calls, 0);
  RunFor(0.5f);
  EXPECT_EQ(probe->calls, 1);
  RunFor(2);  // held at the end, the event once
  EXPECT_EQ(probe->calls, 1);
  EXPECT_NEAR(animator->object().localPosition().y, 2, 1e-4);

  // Playing the state again starts it over.
  animator->Play("niceWord1");
  // No time has run since Play, so Play itself must have put the first keys in place.
  EXPECT_NEAR(animator->object().localPosition().y, 0, 1e-4);
  RunFor(1);
  EXPECT_EQ(probe->calls, 2);
}

TEST_F(PresentAnimationTest, AnUnknownStateOrOperationIsReportedAndChangesNothing) {
  Animator* animator = nullptr;
  Build([&](Engine& e) {
    animator = &e.CreateObject("word").AddComponent<Animator>();
    AnimationClip clip = Pop(false);
    clip.events[0].operation = "NoSuch";
    animator->AddState(clip);
  });
  // This name was never added, so the current state stays empty; the clip added above is still
  // playable afterwards.
  animator->Play("niceWord2");
  EXPECT_TRUE(log.Contains("Animator \"word\": no state named \"niceWord2\""));
  EXPECT_EQ(animator->currentState(), "");
  animator->Play("niceWord1");
  RunFor(1);
  EXPECT_TRUE(log.Contains("Animator \"word\": no operation named \"NoSuch\""));
}

TEST_F(PresentAnimationTest, ALoopFiresItsEventsEveryLapAndTheEnabledSwitchFreezesIt) {
  Animator* animator = nullptr;
  PressProbe* probe = nullptr;
  Build([&](Engine& e) {
    Object& o = e.CreateObject("loop");
    animator = &o.AddComponent<Animator>();
    animator->AddState(Pop(true));
    probe = &o.AddComponent<PressProbe>();
  });
  animator->Play("niceWord1");
  // The events fall at 0.5, 1.5 and 2.5 s, and the fourth lap is 0.25 s old, which puts y at 0.5
  // again.
  RunFor(3.25f);
  EXPECT_EQ(probe->calls, 3);
  EXPECT_NEAR(animator->object().localPosition().y, 0.5f, 1e-3);
  animator->SetEnabled(false);
  RunFor(2);
  EXPECT_EQ(probe->calls, 3);
  EXPECT_NEAR(animator->object().localPosition().y, 0.5f, 1e-3);
  animator->SetEnabled(true);
  // The clip goes on from 3.25 s to 3.75 s and passes only the event at 3.5 s. Had the two
  // disabled seconds counted, more events would have fired.
  RunFor(0.5f);
  EXPECT_EQ(probe->calls, 4);
}

// Switches its own animator off from an event, as a zoom animation's last event does.
class AnimatorOff : public Component {
 public:
  bool Call(std::string_view name) override {
    // Other names, such as "Hit", are declined and leave the animator running.
    if (name != "AnimatorOff") return false;
    object().GetComponent<Animator>()->SetEnabled(false);
    return true;
  }
};

TEST_F(PresentAnimationTest, AnEventThatSwitchesTheAnimatorOffStopsTheRestOfThePass) {
  Animator* animator = nullptr;
  PressProbe* probe = nullptr;
  Build([&](Engine& e) {
    Object& o = e.CreateObject("zoom");
    animator = &o.AddComponent<Animator>();
    AnimationClip clip = Pop(false);
    // Both events lie inside the single 0.5 s step below, so the second is already due when the
    // first one disables the animator.
    clip.events = {{0.2f, "AnimatorOff"}, {0.3f, "Hit"}};
    animator->AddState(clip);
    o.AddComponent<AnimatorOff>();
    probe = &o.AddComponent<PressProbe>();
  });
  animator->Play("niceWord1");
  Step(0.5f);
  EXPECT_FALSE(animator->enabled());
  EXPECT_EQ(probe->calls, 0);
}

TEST_F(PresentAnimationTest, ABurstFliesOutFadesAndCanDestroyItsObject) {
  // A fixed seed makes the random directions repeatable, though the distance check below holds for
  // any direction.
  Random::Seed(7);
  ParticleSystem* burst = nullptr;
  Build([&](Engine& e) {
    Object& goods = e.CreateObject("goods");
    auto& sprite = goods.AddComponent<SpriteRenderer>();
    sprite.SetSortingLayerName("FrontLayer");
    sprite.sortingOrder = 99;
    Object& o = e.CreateObject("star");
    o.SetLocalPosition({1, 1, 0});
    burst = &o.AddComponent<ParticleSystem>();
    burst->count = 12;
    burst->lifetime = 0.5f;
    burst->speed = 2;
    burst->startColor = {1, 1, 0, 1};
    burst->endColor = {1, 1, 0, 0};
    burst->destroyOnFinish = true;
    burst->playOnAwake = true;
  });
  EXPECT_TRUE(burst->isPlaying());
  // The reference turns empty once the object is destroyed, which the last check relies on; the
  // plain burst pointer must not be used after that.
  Ref<Object> star = &burst->object();
  // At speed 2 each particle is 2 * 0.25 = 0.5 from the start, and at half its lifetime its alpha
  // is midway between 1 and 0.
  Step(0.25f);
  ASSERT_EQ(burst->particles().size(), 12u);
  for (const auto& p : burst->particles()) {
    EXPECT_NEAR(Distance(p.position, {1, 1, 0}), 0.5f, 1e-4);
    EXPECT_NEAR(burst->ColorAt(p.age).a, 0.5f, 1e-4);
  }
  // The burst shows over the goods: the goods sprite first, then the twelve particles.
  const auto& items = renderer.drawList().items;
  ASSERT_EQ(items.size(), 13u);
  // Blue tells the two apart: the untinted goods sprite has 1, while the yellow particles have 0
  // in both of their colours.
  EXPECT_FLOAT_EQ(items[0].tint.r, 1);
  EXPECT_FLOAT_EQ(items[0].tint.b, 1);
  EXPECT_FLOAT_EQ(items[12].tint.b, 0);
  EXPECT_FLOAT_EQ(items[12].rect.w, 0.15f * 192);
  // The age reaches 0.25 + 0.25 = 0.5, equal to the lifetime, so every particle is dropped and
  // destroyOnFinish removes the object.
  Step(0.25f);
  EXPECT_FALSE(star);  // finished and gone
}

TEST_F(PresentAnimationTest, StopEndsABurstAndACopyPlaysOnItsOwn) {
  ParticleSystem* burst = nullptr;
  Build([&](Engine& e) {
    Object& o = e.CreateObject("template");
    burst = &o.AddComponent<ParticleSystem>();
    burst->count = 5;
  });
  burst->Play();
  Step();
  EXPECT_TRUE(burst->isPlaying());
  // With destroyOnFinish left false, the object outlives its burst and can still serve as the
  // template below.
  burst->Stop();
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_TRUE(burst->particles().empty());
  // Set before the copy is made, so the copy starts when it is enabled; the original is already
  // enabled, and changing the field does not start it.
  burst->playOnAwake = true;
  Object& copy = engine.Instantiate(burst->object());
  EXPECT_TRUE(copy.GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_FALSE(burst->isPlaying());
  // One second is longer than the default lifetime of 0.6 s, so the copy's burst runs out by
  // itself.
  RunFor(1);
  EXPECT_FALSE(copy.GetComponent<ParticleSystem>()->isPlaying());
}

}  // namespace
}  // namespace engine
