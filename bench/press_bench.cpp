// How soon the board answers a press once its scene starts loading: from the call that loads the
// gameplay scene to the end of the first frame in which a press on a front goods item is taken
// (the item is in the hand), each frame painted by the software renderer at 540 x 960 as the
// headless game's screenshots are. Every frame presses the first front item and lets go again until
// one press is taken. The frames run back to back, as headless does; "answer_ms" also holds each
// frame to a 60 Hz screen (a frame is shown no sooner than one refresh after the last), which is
// what a player waits (the median run). "frames" is the number of frames the answer took.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/live_board.h"
#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_slot.h"
#include "content/art/picture_cache.h"
#include "content/scenes/game_scenes.h"
#include "content/sound/clip_cache.h"
#include "platform/engine.h"
#include "platform/headless/surface_renderer.h"
#include "platform/present/input.h"
#include "platform/present/renderer.h"
#include "platform/random.h"
#include "platform/worker_pool.h"
#include "progress/testing/fresh_progress.h"
#include "progress/player_pref_controller.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;
constexpr int kFrameCap = 600;

// The first front item that takes presses now, or null.
GoodsItem* PressableItem() {
  const LevelController* level = LevelController::Instance.get();
  if (!level) return nullptr;
  for (int rack = 0;; ++rack) {
    if (!app::FrontSlot(*level, rack, 0)) return nullptr;
    for (int slot = 0; const RackSlot* s = app::FrontSlot(*level, rack, slot); ++slot)
      if (GoodsItem* g = s->item.get(); g && !g->held()) return g;
  }
}

struct Baking {
  explicit Baking(engine::WorkerPool& pool) {
    art::BakeOn(&pool);
    sound::BakeOn(&pool);
  }
  ~Baking() {
    art::BakeOn(nullptr);
    sound::BakeOn(nullptr);
  }
};

void BoardAnswersFirstPress(benchmark::State& state) {
  const int level = int(state.range(0));
  int frames = 0;
  std::vector<double> answers;
  for (auto _ : state) {
    // A fresh start each run, as the game makes one: nothing made yet, art and sound made on
    // the workers.
    art::ClearPictureCache();
    sound::ClearClipCache();
    engine::WorkerPool workers;
    const Baking baking(workers);
    engine::Random::Seed(1);
    FreshProgress();
    PlayerPrefController::CurrentLevel(level - 1);
    engine::Engine engine;
    content::AddGameScenes(engine);
    engine::Input& input = engine.Get<engine::Input>();
    engine::SurfaceRenderer surface(540, 960);
    engine.Get<engine::Renderer>().SetBackend(&surface);
    const Clock::time_point start = Clock::now();
    engine.LoadScene(content::kGameplayScene);
    double shownMs = 0;
    bool taken = false;
    for (frames = 1; frames <= kFrameCap && !taken; ++frames) {
      GoodsItem* goods = PressableItem();
      const engine::Vec2 at = goods ? app::PressPointOf(engine, *goods) : engine::Vec2{};
      if (goods) input.PointerDown(at);
      engine.Step(kFrame);
      taken = goods && goods->isDragging;
      const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      shownMs = frames == 1 ? wallMs : std::max(wallMs, shownMs + 1000.0 * kFrame);
      if (goods && !taken) input.PointerUp(at);
    }
    --frames;
    engine.Get<engine::Renderer>().SetBackend(nullptr);
    if (!taken) {
      state.SkipWithError("no press was taken");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    answers.push_back(shownMs);
  }
  std::sort(answers.begin(), answers.end());
  state.counters["frames"] = frames;
  state.counters["answer_ms"] = answers[answers.size() / 2];
  state.SetLabel("level " + std::to_string(level));
}
BENCHMARK(BoardAnswersFirstPress)
    ->Arg(1)
    ->Arg(12)
    ->Arg(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

}  // namespace
