// A frame of the ad service and the simulated network with the bottom banner on screen and one
// load under way: time per frame and heap allocations per steady frame (the goal is none).
#include <benchmark/benchmark.h>

#include "ads/ad_settings.h"
#include "ads/ads_manager.h"
#include "bench/alloc_counter.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/engine.h"
#include "platform/headless/surface_renderer.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/present/renderer.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct AdsScene {
  explicit AdsScene(engine::SurfaceRenderer* surface)
      : quiet(engine::Log::SetSink([](engine::LogLevel, std::string_view) {})) {
    if (surface) engine.Get<engine::Renderer>().SetBackend(surface);
    auto& network = engine.Get<engine::ads::SimulatedAdNetwork>();
    engine.BuildScene("Ads", [&](engine::Engine& e) {
      ads = &e.CreateObject("AdsManager").AddComponent<AdsManager>();
      AdSettings{}.ApplyTo(*ads);
    });
    ads->InitializeSDK();
    ads->ShowBottomAdaptiveBanner();
    for (int i = 0; i < 180; ++i) engine.Step(kFrame);  // every answer in, the banner up
    // One load that stays under way for the whole run, however long it is.
    network.settings().minLatency = network.settings().maxLatency = 1e9f;
    ads->ShowRewardedInterstitialAd();
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
  }
  ~AdsScene() {
    engine.Get<engine::Renderer>().SetBackend(nullptr);
    engine::Log::SetSink(std::move(quiet));
  }
  engine::Log::Sink quiet;  // the log as it was before
  engine::Engine engine;
  AdsManager* ads = nullptr;
};

void Run(benchmark::State& state, engine::SurfaceRenderer* surface) {
  AdsScene scene(surface);
  const auto& network = scene.engine.Get<engine::ads::SimulatedAdNetwork>();
  if (!network.HasPendingLoads() || !scene.ads->IsBannerAdLoaded())
    state.SkipWithError("the banner is not up or no load is under way");
  double allocs = 0;
  {
    constexpr int kFrames = 600;
    const bench::AllocScope scope;
    for (int i = 0; i < kFrames; ++i) scene.engine.Step(kFrame);
    allocs = double(scope.count()) / kFrames;
  }
  for (auto _ : state) scene.engine.Step(kFrame);
  state.counters["allocs_per_frame"] = allocs;
}

void AdsFrameBannerAndPendingLoad(benchmark::State& state) {
  Run(state, nullptr);
}
BENCHMARK(AdsFrameBannerAndPendingLoad)->Unit(benchmark::kMicrosecond);

void AdsFrameBannerAndPendingLoadSoftwareRender540x960(benchmark::State& state) {
  engine::SurfaceRenderer surface(540, 960);
  Run(state, &surface);
}
BENCHMARK(AdsFrameBannerAndPendingLoadSoftwareRender540x960)->Unit(benchmark::kMicrosecond);

}  // namespace
