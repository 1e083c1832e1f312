// Generated art and sound: what drawing every picture and making every clip costs at start-up.
#include <benchmark/benchmark.h>

#include "content/art/board_art.h"
#include "content/art/goods_art.h"
#include "content/art/interface_art.h"
#include "content/art/picture_cache.h"
#include "content/sound/clip_cache.h"
#include "content/sound/music_beds.h"
#include "content/sound/sound_effects.h"

namespace {

// The cache is cleared at the top of every pass, inside the timed loop; without that only the
// first pass would draw, and the later ones would time lookups as BM_ArtCachedGoodsLookup does.
// The clearing itself is part of the reported time.
void BM_ArtAllGoodsKinds(benchmark::State& state) {
  const int size = int(state.range(0));
  for (auto _ : state) {
    art::ClearPictureCache();
    for (int k = 0; k < art::GoodsKindCount(); ++k) {
      benchmark::DoNotOptimize(art::Goods(k, size, 180));
    }
  }
}
// Each Arg reaches the function as state.range(0) and becomes the picture size, so the three sizes
// are reported separately.
BENCHMARK(BM_ArtAllGoodsKinds)->Arg(64)->Arg(128)->Arg(192)->Unit(benchmark::kMillisecond);

void BM_ArtFullScreenBackground(benchmark::State& state) {
  for (auto _ : state) {
    art::ClearPictureCache();
    benchmark::DoNotOptimize(art::Background(1080, 1920, 180));
  }
}
BENCHMARK(BM_ArtFullScreenBackground)->Unit(benchmark::kMillisecond);

// One figure covers fourteen pictures: five board and panel pieces, seven icons and two particles.
// The cache is cleared once per pass, not between pictures, and a slower result does not tell
// which picture caused it.
void BM_ArtBoardAndInterfaceSet(benchmark::State& state) {
  for (auto _ : state) {
    art::ClearPictureCache();
    benchmark::DoNotOptimize(art::Rack(600, 400, 180));
    benchmark::DoNotOptimize(art::SlotMarker(192, 180));
    benchmark::DoNotOptimize(art::SelectedGlow(192, 180));
    benchmark::DoNotOptimize(art::Panel(900, 1100, 180));
    benchmark::DoNotOptimize(art::Button(art::ButtonColor::Green, 420, 150, 180));
    for (art::Icon icon : {art::Icon::Coin, art::Icon::Star, art::Icon::Clock, art::Icon::Hammer,
                           art::Icon::Shuffle, art::Icon::Snowflake, art::Icon::Heart})
      benchmark::DoNotOptimize(art::IconPicture(icon, 128, 180));
    benchmark::DoNotOptimize(art::Particle(128, 180));
    benchmark::DoNotOptimize(art::StarParticle(128, 180));
  }
}
BENCHMARK(BM_ArtBoardAndInterfaceSet)->Unit(benchmark::kMillisecond);

// One rack at the size a 1080 wide screen draws it: the picture the first gameplay frame waits
// for longest.
void BM_ArtRack(benchmark::State& state) {
  for (auto _ : state) {
    art::ClearPictureCache();
    benchmark::DoNotOptimize(art::Rack(499, 246, 166));
  }
}
BENCHMARK(BM_ArtRack)->Unit(benchmark::kMillisecond);

void BM_ArtCachedGoodsLookup(benchmark::State& state) {
  // Fills the cache before timing starts. The arguments must match those of the timed call, or the
  // first timed pass would include a drawing.
  art::Goods(3, 128, 180);
  for (auto _ : state) benchmark::DoNotOptimize(art::Goods(3, 128, 180));
}
BENCHMARK(BM_ArtCachedGoodsLookup);

void BM_SoundAllClips(benchmark::State& state) {
  for (auto _ : state) {
    sound::ClearClipCache();
    // The list holds plain functions, so every clip maker must keep the same signature for the
    // loop's auto to deduce one type.
    for (auto clip : {sound::Pick, sound::Drop, sound::Clear, sound::Win, sound::Button,
                      sound::Coin, sound::MenuMusic, sound::GameplayMusic}) {
      const engine::AudioClipRef made = clip();
      made->EnsureSamples();  // the beds are only promised until something needs them
      benchmark::DoNotOptimize(made);
    }
  }
}
BENCHMARK(BM_SoundAllClips)->Unit(benchmark::kMillisecond);

// Each music bed alone, as a worker makes it at start-up.
void BM_SoundMusicBed(benchmark::State& state) {
  // Argument 0 picks the menu bed and any other value the gameplay bed; the label set after the
  // loop repeats this test and must change with it.
  auto bed = state.range(0) == 0 ? sound::MenuMusic : sound::GameplayMusic;
  for (auto _ : state) {
    sound::ClearClipCache();
    const engine::AudioClipRef made = bed();
    made->EnsureSamples();
    benchmark::DoNotOptimize(made);
  }
  state.SetLabel(state.range(0) == 0 ? "menu" : "gameplay");
}
BENCHMARK(BM_SoundMusicBed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
