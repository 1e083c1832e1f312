// Painting a full gameplay screen (300 world sprites, 40 interface elements) with the software
// backend on a 540 x 960 surface: steady frames reuse textures made at their drawn size.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/alloc_counter.h"
#include "bench/draw_screen.h"
#include "platform/engine.h"
#include "platform/headless/surface_renderer.h"
#include "platform/present/renderer.h"
#include "platform/sdl/picture_scaler.h"

namespace {

using namespace engine;

struct Screen {
  Engine engine;
  Renderer& renderer = engine.Get<Renderer>();
  Screen() {
    engine.BuildScene("bench", bench::BuildDrawBenchScreen);
    engine.Step(1.0f / 60);
  }
};

// Steady frames: every texture is already made, so a frame is copies and blends at 1:1.
void DrawRenderSoftware540x960(benchmark::State& state) {
  Screen screen;
  SurfaceRenderer surface(540, 960);
  for (int i = 0; i < 3; ++i) surface.Draw(screen.renderer.drawList());
  const std::size_t scaledBefore = surface.painter().ScaledPicturesMade();
  std::size_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    bench::AllocScope scope;
    surface.Draw(screen.renderer.drawList());
    allocations += scope.count();
    ++frames;
  }
  state.counters["items"] = double(screen.renderer.drawList().items.size());
  state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
  state.counters["rescaled_in_steady_frames"] =
      double(surface.painter().ScaledPicturesMade() - scaledBefore);
  state.counters["textures"] = double(surface.painter().CachedTextureCount());
}
BENCHMARK(DrawRenderSoftware540x960)->Unit(benchmark::kMillisecond);

// A window drawn in software that paints only what changed: the same screen with one sprite
// moving, so each frame paints again where it was and where it is.
void DrawRenderChangesOnly540x960(benchmark::State& state) {
  Screen screen;
  SurfaceRenderer surface(540, 960);
  surface.painter().PaintChangesOnly(true);
  surface.painter().TintInThePixels(true);
  DrawList list = screen.renderer.drawList();
  const std::size_t moving = list.items.size() / 2;
  const ScreenRect at = list.items[moving].rect;
  auto moveTo = [&](std::int64_t frame) { list.items[moving].rect.x = at.x + float(frame % 40); };
  for (int i = 0; i < 40; ++i) {  // warm: every vector reaches its size
    moveTo(i);
    surface.Draw(list);
  }
  std::size_t allocations = 0;
  std::int64_t frames = 0;
  long repainted = 0;
  for (auto _ : state) {
    moveTo(frames);
    bench::AllocScope scope;
    surface.Draw(list);
    allocations += scope.count();
    repainted += surface.painter().RepaintedPixels();
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
  state.counters["repainted_share"] = double(repainted) / double(frames ? frames : 1) / (540 * 960);
}
BENCHMARK(DrawRenderChangesOnly540x960)->Unit(benchmark::kMillisecond);

// Resampling a rack-sized picture to half its size, as a window does when a squashed rack's
// size holds for a frame.
void DrawScalePictureHalf(benchmark::State& state) {
  Picture picture;
  picture.width = 424;
  picture.height = 209;
  for (int i = 0; i < picture.width * picture.height; ++i)
    picture.pixels.push_back(std::uint32_t(i * 2654435761u) | 0x80000000u);
  std::vector<std::uint32_t> out;
  for (auto _ : state) {
    ScalePicture(picture, 214, 103, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(DrawScalePictureHalf)->Unit(benchmark::kMicrosecond);

// The first frame on a fresh surface: every picture resampled and every text rendered once.
void DrawRenderFirstFrame540x960(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    SurfaceRenderer surface(540, 960);
    surface.Draw(screen.renderer.drawList());
    benchmark::DoNotOptimize(surface.PixelAt(0, 0));
  }
}
BENCHMARK(DrawRenderFirstFrame540x960)->Unit(benchmark::kMillisecond);

// The whole engine frame with the software backend attached: list building plus painting.
void DrawRenderEngineFrame540x960(benchmark::State& state) {
  Screen screen;
  SurfaceRenderer surface(540, 960);
  screen.renderer.SetBackend(&surface);
  for (int i = 0; i < 3; ++i) screen.engine.Step(1.0f / 60);
  for (auto _ : state) screen.engine.Step(1.0f / 60);
  screen.renderer.SetBackend(nullptr);
}
BENCHMARK(DrawRenderEngineFrame540x960)->Unit(benchmark::kMillisecond);

}  // namespace
