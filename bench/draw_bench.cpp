// Building the draw list for a full gameplay screen: 300 world sprites and 40 interface elements.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/alloc_counter.h"
#include "platform/engine.h"
#include "platform/present/camera.h"
#include "platform/present/canvas.h"
#include "platform/present/canvas_group.h"
#include "platform/present/image.h"
#include "platform/present/outline.h"
#include "platform/present/rect_transform.h"
#include "platform/present/renderer.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"

namespace {

using namespace engine;

PictureRef MakePicture(int w, int h) {
  auto p = std::make_shared<Picture>();
  p->width = w;
  p->height = h;
  p->pixels.assign(std::size_t(w) * std::size_t(h), 0xffffffffu);
  return p;
}

// Twelve racks of goods on three layers, and a heads-up display with a panel.
void BuildScreen(Engine& e) {
  const PictureRef goods = MakePicture(64, 64);
  const PictureRef icon = MakePicture(96, 96);
  const char* layers[] = {"BackLayer", "FrontLayer", "Draging", "Default"};
  Object& cam = e.CreateObject("Main Camera");
  cam.SetLocalPosition({0, 0, -10});
  cam.AddComponent<Camera>();
  for (int r = 0; r < 12; ++r) {
    Object& rack = e.CreateObject("rack" + std::to_string(r));
    rack.SetLocalPosition({float(r % 3) * 3 - 3, float(r / 3) * 2 - 3, 0});
    for (int i = 0; i < 25; ++i) {
      Object& item = e.CreateObject("goods", &rack);
      item.SetLocalPosition({float(i % 5) * 0.4f, float(i / 5) * 0.3f, 0});
      auto& s = item.AddComponent<SpriteRenderer>();
      s.sprite = goods;
      s.SetSortingLayerName(layers[(r + i) % 4]);
      s.sortingOrder = i % 3;
    }
  }
  Object& canvas = e.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  Object& hud = e.CreateObject("hud", &canvas);
  hud.AddComponent<CanvasGroup>().alpha = 0.9f;
  for (int i = 0; i < 40; ++i) {
    Object& el = e.CreateObject("element", &hud);
    el.SetLocalPosition({float(60 + (i % 8) * 120), float(200 + (i / 8) * 300), 0});
    el.AddComponent<RectTransform>().size = {100, 80};
    switch (i % 4) {
      case 0:
        el.AddComponent<Image>().sprite = icon;
        break;
      case 1: {
        auto& bar = el.AddComponent<Image>();
        bar.fillHorizontal = true;
        bar.SetFillAmount(0.6f);
        break;
      }
      case 2:
        el.AddComponent<Text>().text = "Level 12";
        break;
      case 3:
        el.AddComponent<Image>().sprite = icon;
        el.AddComponent<Outline>();
        break;
    }
  }
}

void DrawListBuild(benchmark::State& state) {
  Engine engine;
  Renderer& renderer = engine.Get<Renderer>();
  engine.BuildScene("bench", BuildScreen);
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
  engine.BuildScene("bench", BuildScreen);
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
