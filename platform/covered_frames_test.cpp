// Frames while the app is covered (a full-screen advert): posted tasks and covered systems run,
// the game does not, game time stands still and real time goes on.
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine.h"
#include "platform/routine.h"
#include "platform/testing/engine_fixture.h"

namespace engine {
namespace {

class Counter : public Component {
 public:
  int updates = 0, routineSteps = 0;
  void Update() override { ++updates; }
  Routine Tick() {
    // Tick suspends before it counts, so the immediate run inside StartRoutine leaves routineSteps
    // unchanged.
    for (;;) {
      co_await NextFrame{};
      ++routineSteps;
    }
  }
};

struct PhaseLog : System {
  int covered = 0, normal = 0, ends = 0;
  void AfterRoutines(Engine&) override { ++normal; }
  void WhileCovered(Engine&) override { ++covered; }
  void EndOfFrame(Engine&) override { ++ends; }
};

class CoveredFramesTest : public EngineFixture {};

TEST_F(CoveredFramesTest, CoveredFramesRunOnlyPostedTasksCoveredSystemsAndTheEndOfFrame) {
  Counter* counter = nullptr;
  Build([&](Engine& e) { counter = &e.CreateObject("Counter").AddComponent<Counter>(); });
  counter->StartRoutine(counter->Tick());
  PhaseLog phases;
  engine.AddSystem(phases);
  // This uncovered frame is the single normal pass expected below, and it sets the baseline the
  // covered frames are compared with.
  Step();
  const int updates = counter->updates, steps = counter->routineSteps;
  const double time = engine.time(), real = engine.realtimeSinceStartup();
  const long frames = engine.frameCount();

  engine.SetCovered(true);
  int posted = 0;
  engine.Post([&] { ++posted; });
  // The join makes sure the second task is queued before the first covered frame drains the queue.
  std::thread([&] { engine.Post([&] { ++posted; }); }).join();
  RunFor(1);
  EXPECT_EQ(posted, 2);
  EXPECT_EQ(counter->updates, updates);
  EXPECT_EQ(counter->routineSteps, steps);
  EXPECT_EQ(engine.time(), time);
  EXPECT_EQ(engine.deltaTime(), 0);
  // Sixty float frame lengths do not add up to exactly one second, hence the tolerance.
  EXPECT_NEAR(engine.realtimeSinceStartup(), real + 1, 1e-4);
  EXPECT_EQ(engine.frameCount(), frames + 60);
  EXPECT_EQ(phases.covered, 60);
  EXPECT_EQ(phases.normal, 1);
  // EndOfFrame runs in both sorts of frame: 60 covered and 1 normal.
  EXPECT_EQ(phases.ends, 61);

  engine.SetCovered(false);
  Step();
  EXPECT_EQ(counter->updates, updates + 1);
  EXPECT_EQ(counter->routineSteps, steps + 1);
  EXPECT_GT(engine.time(), time);
  // The engine holds a raw pointer to this local, so it must be removed before the test body
  // returns.
  engine.RemoveSystem(phases);
}

TEST_F(CoveredFramesTest, MainThreadIsTheEnginesOwn) {
  EXPECT_TRUE(engine.IsMainThread());
  // Starting from true, the check below passes only if the thread really wrote false.
  bool other = true;
  std::thread([&] { other = engine.IsMainThread(); }).join();
  EXPECT_FALSE(other);
}

}  // namespace
}  // namespace engine
