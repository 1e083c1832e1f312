// Engine frame cost: frame steps over many objects against a plain virtual-call loop, and
// waiting routines; each reports heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "platform/engine.h"

namespace {

constexpr int kObjects = 2000;
constexpr float kFrame = 1.0f / 60;

// Time per item and frame: the frame's time spread over the items it stepped.
benchmark::Counter PerItem(const benchmark::State& state, int items) {
  return benchmark::Counter(double(state.iterations()) * items,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Heap allocations per frame over ten seconds of steady frames, counted apart from the timed
// loop so the benchmark library's own allocations do not blur the figure.
double AllocationsPerFrame(engine::Engine& e) {
  constexpr int kFrames = 600;
  bench::AllocScope allocs;
  for (int i = 0; i < kFrames; ++i) e.Step(kFrame);
  return double(allocs.count()) / kFrames;
}

class Spinner : public engine::Component {
 public:
  float angle = 0;
  void Update() override { angle += engine().deltaTime(); }
};

void EngineFrameSteps(benchmark::State& state) {
  engine::Engine e;
  e.BuildScene("bench", [](engine::Engine& en) {
    for (int i = 0; i < kObjects; ++i) en.CreateObject("o").AddComponent<Spinner>();
  });
  for (int i = 0; i < 3; ++i) e.Step(kFrame);  // starts and warm-up
  const double allocs = AllocationsPerFrame(e);
  for (auto _ : state) e.Step(kFrame);
  state.counters["ns_per_object"] = PerItem(state, kObjects);
  state.counters["allocs_per_frame"] = allocs;
}
BENCHMARK(EngineFrameSteps)->Unit(benchmark::kMicrosecond);

// The floor: the same work as virtual calls over objects laid out in one array.
struct Stepper {
  virtual ~Stepper() = default;
  virtual void Step(float dt) = 0;
};
// Kept out of line: otherwise the compiler sees the one implementation, inlines it, and the
// floor stops being a loop of calls at all.
struct PlainSpinner final : Stepper {
  float angle = 0;
  [[gnu::noinline]] void Step(float dt) override { angle += dt; }
};

void EngineFloorVirtualLoop(benchmark::State& state) {
  std::vector<PlainSpinner> items(kObjects);
  std::vector<Stepper*> list;
  for (auto& i : items) list.push_back(&i);
  float dt = kFrame;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dt);
    for (Stepper* s : list) s->Step(dt);
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_object"] = PerItem(state, kObjects);
}
BENCHMARK(EngineFloorVirtualLoop)->Unit(benchmark::kMicrosecond);

class Waiter : public engine::Component {
 public:
  engine::Routine Loop(float seconds) {
    for (;;) co_await engine::WaitForSeconds{seconds};
  }
};

void EngineWaitingRoutines(benchmark::State& state) {
  constexpr int kRoutines = 500;
  engine::Engine e;
  Waiter* w = nullptr;
  e.BuildScene("bench",
               [&](engine::Engine& en) { w = &en.CreateObject("w").AddComponent<Waiter>(); });
  // Waits of a few seconds, so most routines are waiting in any frame and some wake.
  for (int i = 0; i < kRoutines; ++i) w->StartRoutine(w->Loop(1.0f + float(i % 50) * 0.1f));
  for (int i = 0; i < 3; ++i) e.Step(kFrame);
  const double allocs = AllocationsPerFrame(e);
  for (auto _ : state) e.Step(kFrame);
  state.counters["ns_per_routine"] = PerItem(state, kRoutines);
  state.counters["allocs_per_frame"] = allocs;
}
BENCHMARK(EngineWaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// What a frame costs with nothing in the scene: the fixed part of EngineFrameSteps.
void EngineEmptyFrame(benchmark::State& state) {
  engine::Engine e;
  for (auto _ : state) e.Step(kFrame);
}
BENCHMARK(EngineEmptyFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
