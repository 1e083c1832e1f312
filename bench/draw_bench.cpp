// Building the draw list for a full gameplay screen: 300 world sprites and 40 interface elements.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "bench/draw_screen.h"
#include "platform/engine.h"
#include "platform/present/renderer.h"

namespace {

using namespace engine;

void DrawListBuild(benchmark::State& state) {
  Engine engine;
  Renderer& renderer = engine.Get<Renderer>();
  engine.BuildScene("bench", bench::BuildDrawBenchScreen);
  for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);  // warm: vectors reach their size
  std::size_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    bench::AllocScope scope;
    renderer.Build();
    allocations += scope.count();
    ++frames;
    benchmark::DoNotOptimize(renderer.drawList().items.data());
  }
  state.counters["items"] = double(renderer.drawList().items.size());
  state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
}
BENCHMARK(DrawListBuild)->Unit(benchmark::kMicrosecond);

// The same screen through a whole engine frame, to show the draw list is the bulk of it.
void DrawFrameStep(benchmark::State& state) {
  Engine engine;
  engine.Get<Renderer>();
  engine.BuildScene("bench", bench::BuildDrawBenchScreen);
  for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
  std::size_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    bench::AllocScope scope;
    engine.Step(1.0f / 60);
    allocations += scope.count();
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
}
BENCHMARK(DrawFrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace
