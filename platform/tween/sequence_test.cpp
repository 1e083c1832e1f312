// Sequences: where joined, appended, paused and called-back steps fall on the timeline, the
// carry of leftover time, and sequences whose objects go away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/engine_fixture.h"
#include "platform/tween/tween_system.h"

namespace engine {
namespace {

// Gives each test three objects and a log of events. Checking the log as one list of strings tests
// the order of callbacks and their frames together.
class SequenceTest : public EngineFixture {
 protected:
  void SetUp() override {
    Build([&](Engine& e) {
      a = &e.CreateObject("a");
      b = &e.CreateObject("b");
      c = &e.CreateObject("c");
    });
  }
  TweenSystem& tweens() { return Tweens(engine); }
  // "<what>@<frame>" for each event, frames counted from the first step.
  Callback Note(std::string what) {
    // The frame count is read when the callback fires, not when Note is called, so the entry
    // records the frame of the event.
    return [this, what = std::move(what)] {
      events.push_back(what + "@" + std::to_string(engine.frameCount()));
    };
  }

  Object* a = nullptr;
  Object* b = nullptr;
  Object* c = nullptr;
  std::vector<std::string> events;
};

TEST_F(SequenceTest, JoinAppendIntervalAndCallbackFallWhereTheyShould) {
  auto s = tweens().Sequence();
  s.Append(tweens().MoveLocalX(*a, 1, 0.3f).SetEase(Ease::Linear).OnComplete(Note("a")));
  s.Join(tweens().MoveLocalX(*b, 1, 0.5f).SetEase(Ease::Linear).OnComplete(Note("b")));
  s.Append(tweens().MoveLocalX(*c, 1, 0.2f).SetEase(Ease::Linear).OnComplete(Note("c")));
  s.AppendInterval(0.4f);
  s.AppendCallback(Note("callback"));
  s.OnComplete(Note("done"));
  // The joined pair takes the longer 0.5, then come 0.2 and the 0.4 interval. The callback adds no
  // time.
  EXPECT_FLOAT_EQ(s.Duration(), 1.1f);

  Step(0.1f);
  EXPECT_NEAR(a->localPosition().x, 1.0f / 3, 1e-5f);
  EXPECT_NEAR(b->localPosition().x, 0.2f, 1e-5f);
  Step(0.1f);
  Step(0.1f);
  Step(0.1f);
  EXPECT_EQ(c->localPosition().x, 0.0f) << "c waits for the longer of the joined pair";
  for (int i = 0; i < 8; ++i) Step(0.1f);
  // On the timeline a ends at 0.3, b at 0.5, c at 0.7, and the interval at 1.1. With frames of 0.1
  // s those are frames 3, 5, 7 and 11. The callback comes before the sequence's own completion in
  // the same frame.
  EXPECT_EQ(events, (std::vector<std::string>{"a@3", "b@5", "c@7", "callback@11", "done@11"}));
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(tweens().ActiveTweens(), 0u);
}

TEST_F(SequenceTest, ACallbackFiresInTheFrameThatCrossesItsPlace) {
  struct Case {
    float frame;
    long expected;
  };
  // The callback sits at 0.4 s. Frames of 0.15 first pass it at 0.45, the third frame. Frames of
  // 0.1 and 1/60 land on 0.4 itself, so there a rounding error must not push the callback one
  // frame later.
  for (const Case& k : {Case{0.15f, 3}, Case{0.1f, 4}, Case{1.0f / 60, 24}, Case{0.5f, 1}}) {
    SCOPED_TRACE("frames of " + std::to_string(k.frame));
    events.clear();
    // The engine's frame count keeps running between the cases, so the count is made relative to
    // the first frame of this one.
    const long first = engine.frameCount() + 1;
    auto s = tweens().Sequence();
    s.AppendInterval(0.4f);
    s.AppendCallback(
        [&, first] { events.push_back(std::to_string(engine.frameCount() - first + 1)); });
    // Keeps the sequence alive after the callback, so the loop would also catch a second firing.
    s.AppendInterval(0.6f);
    while (s.IsActive()) Step(k.frame);
    EXPECT_EQ(events, (std::vector<std::string>{std::to_string(k.expected)}));
  }
}

TEST_F(SequenceTest, LeftoverTimeCarriesIntoTheNextStepSoTheTotalIsExact) {
  // Two appended 0.25 s moves in frames of 0.1 s: the second starts 0.05 s into frame 3.
  auto s = tweens().Sequence();
  s.Append(tweens().MoveLocalX(*a, 1, 0.25f).SetEase(Ease::Linear));
  s.Append(tweens().MoveLocalX(*a, 3, 0.25f).SetEase(Ease::Linear));
  s.OnComplete(Note("done"));
  Step(0.1f);
  Step(0.1f);
  Step(0.1f);
  // The second move starts from where the first one ended.
  EXPECT_NEAR(a->localPosition().x, 1.0f + 2.0f * 0.05f / 0.25f, 1e-5f);
  Step(0.1f);
  Step(0.1f);
  // The total is 0.5 s, so five frames. If the moves each rounded up to whole frames, they would
  // take three each and end in frame 6.
  EXPECT_EQ(events, (std::vector<std::string>{"done@5"}));
  EXPECT_EQ(a->localPosition().x, 3.0f);

  // A frame longer than the whole sequence runs every step to its end, in order.
  auto whole = tweens().Sequence();
  whole.Append(tweens().MoveLocalY(*a, 2, 0.25f));
  whole.Append(tweens().MoveLocalY(*a, -1, 0.25f).OnComplete(Note("second")));
  whole.AppendCallback(Note("callback"));
  // One step covers both moves and the callback. The events show that they still ran in timeline
  // order, and y shows that the later move had the last word.
  Step(5.0f);
  EXPECT_EQ(a->localPosition().y, -1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"done@5", "second@6", "callback@6"}));
}

TEST_F(SequenceTest, ARealTimeSequenceRunsWhileTheGameIsStopped) {
  engine.SetTimeScale(0);
  // The sequence's own clock drives its steps, so the nested tweens need no SetUpdate of their
  // own.
  auto s = tweens().Sequence().SetUpdate(UpdateMode::Real);
  s.Append(tweens().Scale(*a, 1.2f, 0.2f));
  s.Append(tweens().Scale(*a, 1.0f, 0.1f));
  s.OnComplete(Note("done"));
  // The control case: it is on the default game clock, which stands still at time scale 0, so it
  // stays active and leaves the scale at 1.
  auto paused = tweens().Sequence();
  paused.Append(tweens().Scale(*b, 3.0f, 0.1f));
  RunFor(0.3f, 0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"done@3"}));
  // Exact equality holds because a finishing tween writes its end value instead of a blend.
  EXPECT_EQ(a->localScale(), (Vec3{1, 1, 1}));
  EXPECT_TRUE(paused.IsActive());
  EXPECT_EQ(b->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(SequenceTest, ADestroyedTargetOrLinkStopsTheSequenceWithoutCallbacks) {
  // The clear of a rack: its goods slide together, then the rack is called back.
  auto clear = tweens().Sequence();
  clear.Append(tweens().MoveLocalX(*a, 0, 0.3f).OnComplete(Note("a")));
  clear.Join(tweens().MoveLocalX(*b, 0, 0.3f));
  clear.AppendCallback(Note("callback"));
  clear.OnComplete(Note("clear"));
  // A callback-only sequence linked to the component it calls back.
  struct Owner : Component {};
  // The component is the link, not its object, so destroying the component alone has to be enough
  // to stop the sequence.
  Owner& owner = c->AddComponent<Owner>();
  auto linked = tweens().Sequence().SetLink(owner);
  linked.AppendInterval(0.3f);
  linked.OnComplete(Note("linked"));

  RunFor(0.1f);
  // Only b goes away, yet the move of a must stop too, and its completion callback must not fire.
  engine.Destroy(*b);
  engine.Destroy(owner);
  RunFor(1.0f);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(events.empty()) << events.front();
  EXPECT_FALSE(clear.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(tweens().ActiveTweens(), 0u);
}

TEST_F(SequenceTest, KillingATargetOrANestedTweenStopsItsSequence) {
  auto first = tweens().Sequence();
  first.Append(tweens().MoveLocalX(*a, 5, 1.0f));
  first.OnComplete(Note("first"));
  auto second = tweens().Sequence();
  Tween nested = tweens().MoveLocalX(*b, 5, 1.0f);
  second.Append(nested);
  second.OnComplete(Note("second"));
  auto untouched = tweens().Sequence();
  untouched.Append(tweens().MoveLocalX(*c, 5, 0.5f));
  untouched.OnComplete(Note("untouched"));
  RunFor(0.2f);
  // The sequence counts as one thing killed, not one for each tween in it.
  EXPECT_EQ(tweens().Kill(*a), 1);
  // Killing a nested tween through its own handle takes the whole sequence with it.
  nested.Kill();
  RunFor(1.0f);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(second.IsActive());
  // The 0.5 s move ends after 30 frames of 1/60 s. It is the sole event, since killed sequences
  // call nothing back.
  EXPECT_EQ(events, (std::vector<std::string>{"untouched@30"}));
}

TEST_F(SequenceTest, OnlyFreshTweensJoinAndARunningSequenceDoesNotGrow) {
  Tween running = tweens().MoveLocalX(*a, 5, 1.0f);
  // One step makes the tween start moving, which is what bars it from joining a sequence
  // afterwards.
  Step();
  auto s = tweens().Sequence();
  s.Append(running);
  EXPECT_TRUE(log.Contains("tween: a tween joins one sequence, before it first moves; ignored"));
  // The refused tween adds no time, and the sequence can still take the interval below because it
  // has not been stepped yet.
  EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
  s.AppendInterval(0.5f);
  Step();
  s.Append(tweens().MoveLocalX(*b, 1, 0.1f));
  EXPECT_TRUE(log.Contains("tween: a sequence cannot grow once it runs; tween ignored"));
  // Still just the interval: the refused 0.1 s move left the timeline as it was.
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
  EXPECT_TRUE(running.IsActive()) << "the refused tween still runs on its own";
}

}  // namespace
}  // namespace engine
