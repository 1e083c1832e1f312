// Interface animation and the mixer, frame by frame: 20 coin icons in flight with two popups
// animating, and the mixer filling one 10 ms buffer from 8 voices. Neither may allocate: icons
// come from the pool made at start, and the mixer runs on the audio thread.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "platform/engine.h"
#include "platform/present/canvas.h"
#include "platform/present/image.h"
#include "platform/present/rect_transform.h"
#include "platform/present/renderer.h"
#include "platform/present/scene_kit.h"
#include "platform/present/voice_mixer.h"
#include "platform/tween/tween_system.h"
#include "ui_animation/get_item_effect.h"
#include "ui_animation/popup_animation.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;
constexpr int kIcons = 20;

struct UiScene {
  GetItemEffect* effect = nullptr;
  PopupAnimation* scale = nullptr;
  PopupAnimation* slide = nullptr;
};

PopupAnimation& Popup(Engine& e, Object& canvas, const char* name, PopupAnimationType type) {
  Object& root = UiElement(e, canvas, name, {540, 960}, {1080, 1920});
  root.SetActive(false);
  Image& dim = AddImage(UiElement(e, root, "Dimmer", {0, 0}, {1080, 1920}), nullptr, {0, 0, 0, 0});
  Object& card = UiElement(e, root, "Card", {0, 0}, {700, 500});
  AddImage(card, nullptr, {1, 1, 1, 1});
  AddText(UiElement(e, card, "Title", {0, 100}, {600, 100}), "Level complete!", 70, {0, 0, 0, 1});
  auto& popup = root.AddComponent<PopupAnimation>();
  popup.animationType = type;
  popup.background = &dim;
  popup.content = card.GetComponent<RectTransform>();
  popup.backgroundEndAlpha = 0.6f;
  return popup;
}

UiScene BuildUiScene(Engine& e) {
  UiScene s;
  e.BuildScene("Ui", [&](Engine& en) {
    Object& canvas = CanvasRoot(en);
    Object& counter = UiElement(en, canvas, "Coins", {150, 1800}, {90, 90});
    AddImage(counter, nullptr, {1, 0.8f, 0.2f, 1});
    Object& coin = UiElement(en, canvas, "Coin", {0, 0}, {60, 60});
    AddImage(coin, nullptr, {1, 0.8f, 0.2f, 1});
    auto& icon = coin.AddComponent<GetItem>();
    icon.mRect = coin.GetComponent<RectTransform>();
    s.effect = &en.CreateObject("Effect").AddComponent<GetItemEffect>();
    // Slow flights, so the icons stay in the air for the whole measurement.
    s.effect->mExplostionSpeed = s.effect->mExplostionFlySpeed = 0.0005f;
    s.effect->mFlySpeed = 0.0005f;
    Item kind;
    kind.mItemName = "rewardCoins";
    kind.mItemTemplate = &icon;
    kind.mItemToWhere = counter.GetComponent<RectTransform>();
    kind.mCacheNumber = kIcons;
    s.effect->mGetItem.push_back(kind);
    s.scale = &Popup(en, canvas, "Scale", PopupAnimationType::scale);
    s.slide = &Popup(en, canvas, "Slide", PopupAnimationType::moveRight);
    s.slide->object().SetLocalPosition({1600, 960, 0});
  });
  return s;
}

// Opens both popups; each animates for half a second of real time after.
void OpenPopups(UiScene& s) {
  s.scale->object().SetActive(false);
  s.slide->object().SetActive(false);
  s.scale->object().SetActive(true);
  s.slide->object().SetActive(true);
}

void UiCoinsAndPopupsFrame(benchmark::State& state) {
  Engine engine;
  engine.Get<Renderer>();
  Tweens(engine).Reserve(256, 64, 256);
  UiScene s = BuildUiScene(engine);
  engine.Step(kFrame);  // the effect starts and makes its pool
  s.effect->GetItem("rewardCoins", kIcons / 2, Vec3{540, 700, 0}, nullptr,
                    GetItemEffectType::Explostion_First);
  s.effect->GetItem("rewardCoins", kIcons / 2, Vec3{540, 700, 0}, nullptr,
                    GetItemEffectType::FlyAway);
  OpenPopups(s);
  engine.Step(kFrame);
  std::size_t allocations = 0;
  std::int64_t frames = 0, inFlight = 0;
  int sinceOpen = 1;
  for (auto _ : state) {
    // The popups' half second is 30 frames: open them again, untimed, before they settle.
    if (++sinceOpen == 28) {
      state.PauseTiming();
      OpenPopups(s);
      engine.Step(kFrame);
      sinceOpen = 1;
      state.ResumeTiming();
    }
    bench::AllocScope scope;
    engine.Step(kFrame);
    allocations += scope.count();
    ++frames;
  }
  for (auto& icon : s.effect->mGetItem[0].mItems) inFlight += icon->mIsInUse;
  state.counters["icons_in_flight"] = double(inFlight);
  state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
}
BENCHMARK(UiCoinsAndPopupsFrame)->Unit(benchmark::kMicrosecond);

std::shared_ptr<AudioClip> Tone(float hz, float seconds, int rate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  clip->sampleRate = rate;
  clip->samples.resize(std::size_t(seconds * float(rate)));
  for (std::size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = 0.4f * std::sin(6.2831853f * hz * float(i) / float(rate));
  return clip;
}

// One 10 ms buffer at 44.1 kHz from 8 voices: two music-rate loops and six effects, enough
// together to work the limiter.
void UiMixTenMillisecondsOfEightVoices(benchmark::State& state) {
  VoiceMixer mixer(44100);
  mixer.Play(Tone(110, 8, 22050), true, 1);
  mixer.Play(Tone(220, 8, 22050), true, 0.8f);
  for (int i = 0; i < 6; ++i) mixer.Play(Tone(440.0f + 110.0f * float(i), 30, 44100), true, 0.9f);
  constexpr int kFrames = 441;
  std::vector<float> buffer(2 * kFrames);
  std::size_t allocations = 0;
  std::int64_t buffers = 0;
  for (auto _ : state) {
    std::fill(buffer.begin(), buffer.end(), 0.0f);
    bench::AllocScope scope;
    mixer.Mix(buffer.data(), kFrames);
    allocations += scope.count();
    ++buffers;
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["allocs_per_buffer"] = double(allocations) / double(buffers ? buffers : 1);
}
BENCHMARK(UiMixTenMillisecondsOfEightVoices)->Unit(benchmark::kMicrosecond);

}  // namespace
