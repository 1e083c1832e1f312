// The board at full size: twelve racks and 108 goods. Building and dealing the level, and one
// frame of it at rest and during a drag, with heap allocations counted per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "audio/scene_names.h"
#include "audio/sound_manager.h"
#include "bench/alloc_counter.h"
#include "board/board_host.h"
#include "board/goods_item.h"
#include "board/level_builder.h"
#include "board/level_controller.h"
#include "board/rack_slot.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/present/audio_source.h"
#include "platform/present/box_collider_2d.h"
#include "platform/present/camera.h"
#include "platform/present/input.h"
#include "platform/present/renderer.h"
#include "platform/present/sprite_renderer.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kRacks = 12;
constexpr int kKinds = 12;

// A host whose callbacks do no work, so the figures hold the board's own cost and no timer or
// animation of a host.
class BenchHost : public BoardHost {
 public:
  void StartTimer() override {}
  void RandomizeWordAndAnimation() override {}
  // The co_return makes this a coroutine, so a caller gets a real Routine to wait on, one that
  // finishes without waiting.
  engine::Routine WinWait() override { co_return; }
};

// Twelve racks in a 3 x 4 grid, each dealt three rows of three: 108 goods of 12 kinds.
LevelDesc FullBoard() {
  LevelDesc desc;
  // This is the number of kinds, 12, not the 108 goods; those come from 12 racks of 3 rows with 3
  // filled places each.
  desc.totalItems = kKinds;
  for (int r = 0; r < kRacks; ++r) {
    RackDesc rack;
    // Integer division gives the grid row and the remainder the column. Rack 5 is column 2, row 1,
    // so x is 2 * 1.8 - 1.8 = 1.8 and y is 1 * 2 - 3 = -1.
    rack.position = {float(r % 3) * 1.8f - 1.8f, float(r / 3) * 2.0f - 3.0f};
    rack.slots = 3;
    rack.slotSpacing = 0.55f;
    rack.layout.size = 3;
    rack.layout.rows.assign(3, rowData{{true, true, true}});
    desc.racks.push_back(rack);
  }
  return desc;
}

// Returns the level without activating it here; each benchmark does that itself, after the host
// has been linked to the level controller.
engine::Object* BuildScene(engine::Engine& e) {
  engine::Object* level = nullptr;
  e.BuildScene(scene_names::kGameplay, [&](engine::Engine& en) {
    engine::Object& camera = en.CreateObject("Main Camera");
    camera.SetLocalPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>();
    BuildSoundManager(en);
    engine::Object& controller = en.CreateObject("GameController");
    auto& host = controller.AddComponent<BenchHost>();
    for (int k = 0; k < kKinds; ++k) {
      engine::Object& p = en.CreateObject("Goods " + std::to_string(k), &controller);
      p.SetActive(false);
      p.AddComponent<engine::SpriteRenderer>().size = {0.5f, 0.5f};
      p.AddComponent<engine::BoxCollider2D>().size = {0.5f, 0.5f};
      auto& goods = p.AddComponent<GoodsItem>();
      goods.value = k;
      // Templates are added in the order of k, so goodsItems[k] is the one whose value is k.
      host.goodsItems.emplace_back(goods);
    }
    level = &BuildLevelObject(en, FullBoard(), "Level");
    level->GetComponent<LevelController>()->gameController = &host;
  });
  e.Get<engine::Renderer>();
  return level;
}

// The debug line of every drop would flood the benchmark's output.
struct QuietLog {
  // SetSink hands back the sink it replaces, which the destructor restores. The benchmarks declare
  // this before their engine, so it is destroyed after it and also swallows what the engine logs
  // while shutting down.
  QuietLog() : previous(engine::Log::SetSink([](engine::LogLevel, std::string_view) {})) {}
  ~QuietLog() { engine::Log::SetSink(std::move(previous)); }
  engine::Log::Sink previous;
};

void BoardBuildAndDeal(benchmark::State& state) {
  QuietLog quiet;
  for (auto _ : state) {
    // The engine lives inside the pass, so its construction and destruction are timed along with
    // the build and the deal.
    engine::Engine e;
    engine::Object* level = BuildScene(e);
    level->SetActive(true);
    benchmark::DoNotOptimize(LevelController::num);
  }
  // Written out by hand: change it together with kRacks or the rows in FullBoard.
  state.counters["goods"] = 108;
}
BENCHMARK(BoardBuildAndDeal)->Unit(benchmark::kMicrosecond);

// Runs `frames` settling frames, then measures frames made by `frame`.
template <class Frame>
void MeasureFrames(benchmark::State& state, engine::Engine& e, Frame frame) {
  std::size_t allocations = 0, frames = 0;
  for (auto _ : state) {
    // The scope opens before `frame` runs, so allocations made by the caller's input count as well
    // as those of the step.
    bench::AllocScope scope;
    frame();
    e.Step(kFrame);
    allocations += scope.count();
    ++frames;
  }
  // When the benchmark was skipped the loop makes no pass and `frames` stays 0; dividing by 1 then
  // reports 0 instead of NaN.
  state.counters["allocs/frame"] = double(allocations) / double(frames ? frames : 1);
}

void BoardFrameAtRest(benchmark::State& state) {
  QuietLog quiet;
  engine::Engine e;
  BuildScene(e)->SetActive(true);
  for (int i = 0; i < 120; ++i) e.Step(kFrame);  // drop-ins over, buffers grown
  MeasureFrames(state, e, [] {});
}
BENCHMARK(BoardFrameAtRest)->Unit(benchmark::kMicrosecond);

void BoardFrameDuringDrag(benchmark::State& state) {
  QuietLog quiet;
  engine::Engine e;
  engine::Object* level = BuildScene(e);
  level->SetActive(true);
  for (int i = 0; i < 120; ++i) e.Step(kFrame);
  engine::Camera* camera = engine::Camera::Main(e);
  RackSlot& slot = *level->GetComponent<LevelController>()->frontSlots[4];
  const engine::Vec3 start = camera->WorldToScreenPoint(slot.object().WorldPosition());
  auto& input = e.Get<engine::Input>();
  input.PointerDown({start.x, start.y});
  for (int i = 0; i < 60; ++i) {
    // The pointer moves every frame but stays within 39 and 24 units of the press: at i = 45 the
    // offset is 5 and 20.
    input.PointerMove({start.x + float(i % 40), start.y + float(i % 25)});
    e.Step(kFrame);
  }
  // The null test comes first because the slot may hold no item. After the skip, MeasureFrames
  // runs no timed frames.
  if (!slot.item || !slot.item->isDragging) state.SkipWithError("the press did not take an item");
  int i = 0;
  // Only moves the pointer; MeasureFrames makes the engine step that follows.
  MeasureFrames(state, e, [&] {
    ++i;
    input.PointerMove({start.x + float(i % 40), start.y + float(i % 25)});
  });
  // Ends the drag outside the timed loop, with one more step so the release gets a frame before
  // the engine is destroyed.
  input.PointerUp({start.x, start.y});
  e.Step(kFrame);
}
BENCHMARK(BoardFrameDuringDrag)->Unit(benchmark::kMicrosecond);

}  // namespace
