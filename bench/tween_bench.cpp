// Tween cost: our per-frame tween pass against tweeny and against a hand-written loop over
// plain arrays (the floor), and the cost and heap use of making a tween.
//
// Every step cell runs N concurrent 1 s tweens at 60 frames a second to completion and reports
// ns per tween-step (one tween advanced by one frame). Ours move real scene objects, since
// that is what the game does; tweeny and the floor write their values into a plain array.
// "TweenStep/floor_objects" is the floor again, but writing through refs into the same scene
// objects ours move: the distance between the two floors is the cost of touching objects.
#include <benchmark/benchmark.h>

#include <tweeny/tweeny.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "platform/engine.h"
#include "platform/tween/tween_system.h"

namespace {

using engine::Ease;
using engine::Vec3;

// Measures running and creating tweens for several implementations under the same two easings and
// two value shapes, one float or three. The step cases restart their tweens with timing paused,
// then time kFrames frames. The create cases count the allocations of one untimed batch, then time
// further batches with the teardown paused. Small structs wrap the function templates so that
// RegisterAll can instantiate each combination, and the initialiser of kRegistered registers them
// all during static initialisation.
constexpr float kFrame = 1.0f / 60;
constexpr int kFrames = 60;  // one second

// The floor's easing, fixed at compile time as a hand-written loop would have it.
template <Ease E>
inline float FloorEase(float t) {
  // The choice is made at compile time, so the inner loop has no branch on the easing. Any value
  // other than OutQuad gets the bounce curve. For OutQuad, t = 0.5 gives 0.5 * 1.5 = 0.75.
  if constexpr (E == Ease::OutQuad) {
    return t * (2.0f - t);
  } else {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    // Each later arc shifts t to the arc's own centre and adds its lowest value. For t = 0.5,
    // which lies between 0.364 and 0.727, t becomes -0.0455 and the result is 0.0156 + 0.75 =
    // 0.7656.
    if (t < 2.0f / d) {
      t -= 1.5f / d;
      return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
      t -= 2.25f / d;
      return n * t * t + 0.9375f;
    }
    // The last arc ends exactly on target: t = 1 becomes 0.04545, giving 0.015625 + 0.984375 = 1.
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
  }
}

void ReportPerStep(benchmark::State& state, int count) {
  // kIsRate divides the step count by the measured time and kInvert turns that into time per step.
  // Ten iterations of 1000 tweens make 600,000 steps, so 6 ms in total is 10 ns each.
  state.counters["ns_per_tween_step"] =
      benchmark::Counter(double(state.iterations()) * count * kFrames,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ReportPerTween(benchmark::State& state, int count, double allocsPerTween) {
  state.counters["ns_per_tween"] =
      benchmark::Counter(double(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_tween"] = allocsPerTween;
}

// A scene of `count` objects for our tweens to move.
struct Scene {
  explicit Scene(int count) {
    e.BuildScene("bench", [&](engine::Engine& en) {
      for (int i = 0; i < count; ++i) objects.push_back(&en.CreateObject("o"));
    });
    // Room for every handle up front, so that push_back in OursCreate neither reallocates in the
    // timed loop nor adds to the allocation count.
    handles.reserve(static_cast<std::size_t>(count));
    engine::Tweens(e).Reserve(static_cast<std::size_t>(count), 16, 64);
  }
  // Declared first, so it is destroyed last, after the handles to its tweens.
  engine::Engine e;
  std::vector<engine::Object*> objects;
  std::vector<engine::Tween> handles;
};

template <bool kVec3>
engine::Tween MakeOurs(engine::TweenSystem& tweens, engine::Object& o, Ease ease) {
  if constexpr (kVec3)
    return tweens.MoveLocal(o, {1, 2, 3}, 1.0f).SetEase(ease);
  else
    return tweens.MoveLocalX(o, 1, 1.0f).SetEase(ease);
}

template <bool kVec3, Ease E>
void OursStep(benchmark::State& state) {
  const int count = int(state.range(0));
  Scene scene(count);
  engine::TweenSystem& tweens = engine::Tweens(scene.e);
  for (auto _ : state) {
    // The previous iteration ran its tweens to their end, so positions are reset and new tweens
    // made here, outside the measured time.
    state.PauseTiming();
    for (engine::Object* o : scene.objects) {
      o->SetLocalPosition({});
      MakeOurs<kVec3>(tweens, *o, E);
    }
    state.ResumeTiming();
    // This times the whole engine frame, not the tween pass alone; FloorObjectsStep makes the same
    // call so that the two can be compared.
    for (int f = 0; f < kFrames; ++f) scene.e.Step(kFrame);
    // ReportPerStep assumes the tweens take kFrames steps; one still active here would mean the
    // second was not completed.
    if (tweens.ActiveTweens() != 0) state.SkipWithError("tweens outlived their second");
  }
  benchmark::DoNotOptimize(scene.objects.back()->localPosition());
  ReportPerStep(state, count);
}

template <bool kVec3>
auto MakeTweeny(Ease ease) {
  // A generic lambda, because the two easing objects have different types while the finished
  // tweens share one, which the conditional return needs.
  auto build = [](auto&& easing) {
    if constexpr (kVec3)
      return tweeny::from(0.f, 0.f, 0.f).to(1.f, 2.f, 3.f).during(1000).via(easing);
    else
      return tweeny::from(0.f).to(1.f).during(1000).via(easing);
  };
  return ease == Ease::OutQuad ? build(tweeny::easing::quadraticOut)
                               : build(tweeny::easing::bounceOut);
}

template <bool kVec3, Ease E>
void TweenyStep(benchmark::State& state) {
  const int count = int(state.range(0));
  using T = decltype(MakeTweeny<kVec3>(E));
  std::vector<T> tweens;
  tweens.reserve(static_cast<std::size_t>(count));
  std::vector<std::array<float, 3>> out(static_cast<std::size_t>(count));
  for (auto _ : state) {
    state.PauseTiming();
    tweens.clear();
    for (int i = 0; i < count; ++i) tweens.push_back(MakeTweeny<kVec3>(E));
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) {
      for (std::size_t i = 0; i < tweens.size(); ++i) {
        if constexpr (kVec3) {
          // A float argument advances tweeny by a share of the whole duration, where an integer
          // would count in duration units. Sixty steps of 1/60 therefore finish the tween,
          // whatever the 1000 above.
          const auto v = tweens[i].step(1.0f / kFrames);
          out[i] = {v[0], v[1], v[2]};
        } else {
          out[i][0] = tweens[i].step(1.0f / kFrames);
        }
      }
    }
    // The tolerance allows for rounding: sixty float additions of 1/60 need not reach exactly 1.
    if (tweens.back().progress() < 0.999f) state.SkipWithError("tweeny did not finish");
  }
  benchmark::DoNotOptimize(out.back());
  ReportPerStep(state, count);
}

// The floor: the same start, end, clock and easing in plain arrays, one tight loop a frame.
template <bool kVec3, Ease E>
void FloorStep(benchmark::State& state) {
  const int count = int(state.range(0));
  // Floats per tween; tween i owns the elements from i * kLanes onwards.
  constexpr int kLanes = kVec3 ? 3 : 1;
  std::vector<float> from(static_cast<std::size_t>(count) * kLanes),
      to(static_cast<std::size_t>(count) * kLanes), out(static_cast<std::size_t>(count) * kLanes),
      elapsed(static_cast<std::size_t>(count)), duration(static_cast<std::size_t>(count));
  // With three lanes every tween goes to (1, 2, 3); with one lane the targets cycle through 1, 2
  // and 3 from tween to tween. The starts stay at zero.
  for (int i = 0; i < count * kLanes; ++i) to[std::size_t(i)] = float(i % 3 + 1);
  for (auto _ : state) {
    state.PauseTiming();
    std::fill(elapsed.begin(), elapsed.end(), 0.0f);
    std::fill(duration.begin(), duration.end(), 1.0f);
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) {
      for (int i = 0; i < count; ++i) {
        const float e = elapsed[std::size_t(i)] += kFrame;
        // The clamp keeps the easing from running past its end. With OutQuad, 0.5 s elapsed gives
        // k = 0.75, so a lane heading for 2 holds 1.5.
        const float t = std::min(e / duration[std::size_t(i)], 1.0f);
        const float k = FloorEase<E>(t);
        for (int l = 0; l < kLanes; ++l) {
          const std::size_t j = std::size_t(i) * kLanes + std::size_t(l);
          out[j] = from[j] + (to[j] - from[j]) * k;
        }
      }
      // A compiler barrier between frames, against passes being merged or earlier stores dropped
      // as overwritten.
      benchmark::ClobberMemory();
    }
  }
  benchmark::DoNotOptimize(out.back());
  ReportPerStep(state, count);
}

// The floor loop writing into the scene objects through refs, as a tween pass must.
template <bool kVec3, Ease E>
void FloorObjectsStep(benchmark::State& state) {
  const int count = int(state.range(0));
  Scene scene(count);
  std::vector<engine::Ref<engine::Object>> targets(scene.objects.begin(), scene.objects.end());
  std::vector<Vec3> from(static_cast<std::size_t>(count)),
      to(static_cast<std::size_t>(count), Vec3{1, 2, 3});
  std::vector<float> elapsed(static_cast<std::size_t>(count));
  for (auto _ : state) {
    state.PauseTiming();
    // Only the clocks need a reset: positions are computed from the fixed start array, not from
    // where the objects were left.
    std::fill(elapsed.begin(), elapsed.end(), 0.0f);
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) {
      // No tweens are live here; the step adds the engine's own frame cost, which OursStep pays
      // too.
      scene.e.Step(kFrame);
      for (std::size_t i = 0; i < targets.size(); ++i) {
        engine::Object* o = targets[i].get();
        if (!o) continue;
        const float t = std::min(elapsed[i] += kFrame, 1.0f);
        const float k = FloorEase<E>(t);
        if constexpr (kVec3) {
          o->SetLocalPosition(from[i] + (to[i] - from[i]) * k);
        } else {
          // Reads the position back so that only x changes, as in a tween of x alone; this extra
          // read is part of the cost.
          Vec3 p = o->localPosition();
          p.x = from[i].x + (to[i].x - from[i].x) * k;
          o->SetLocalPosition(p);
        }
      }
    }
  }
  benchmark::DoNotOptimize(scene.objects.back()->localPosition());
  ReportPerStep(state, count);
}

template <bool kVec3, Ease E>
void OursCreate(benchmark::State& state) {
  const int count = int(state.range(0));
  Scene scene(count);
  engine::TweenSystem& tweens = engine::Tweens(scene.e);
  auto makeAll = [&] {
    for (engine::Object* o : scene.objects) scene.handles.push_back(MakeOurs<kVec3>(tweens, *o, E));
  };
  auto killAll = [&] {
    // Kills the tweens before dropping the handles; clear keeps the vector's capacity for the next
    // batch.
    for (engine::Tween& t : scene.handles) t.Kill();
    scene.handles.clear();
  };
  makeAll();  // warm-up: the pools reach their size
  killAll();
  double allocsPerTween = 0;
  {
    // The scope spans exactly one batch, so neither the warm-up nor the kills are counted.
    bench::AllocScope allocs;
    makeAll();
    allocsPerTween = double(allocs.count()) / count;
  }
  killAll();
  for (auto _ : state) {
    makeAll();
    // Killing is untimed, and each timed batch starts after the last one's tweens were killed. No
    // frame is stepped in this benchmark.
    state.PauseTiming();
    killAll();
    state.ResumeTiming();
  }
  ReportPerTween(state, count, allocsPerTween);
}

template <bool kVec3, Ease E>
void TweenyCreate(benchmark::State& state) {
  const int count = int(state.range(0));
  using T = decltype(MakeTweeny<kVec3>(E));
  std::vector<T> tweens;
  tweens.reserve(static_cast<std::size_t>(count));
  auto makeAll = [&] {
    for (int i = 0; i < count; ++i) tweens.push_back(MakeTweeny<kVec3>(E));
  };
  makeAll();
  // Clearing keeps the reserved capacity, so the count below leaves out growth of the vector.
  tweens.clear();
  double allocsPerTween = 0;
  {
    bench::AllocScope allocs;
    makeAll();
    allocsPerTween = double(allocs.count()) / count;
  }
  tweens.clear();
  for (auto _ : state) {
    makeAll();
    state.PauseTiming();
    tweens.clear();
    state.ResumeTiming();
  }
  ReportPerTween(state, count, allocsPerTween);
}

template <template <bool, Ease> class Holder>
void RegisterAll(const std::string& prefix) {
  auto add = [&](const std::string& name, void (*fn)(benchmark::State&)) {
    // The argument is appended to the name, giving for example
    // "TweenStep/ours/float/outQuad/1000".
    benchmark::RegisterBenchmark((prefix + name).c_str(), fn)
        ->Arg(1000)
        ->Arg(10000)
        ->Unit(benchmark::kMicrosecond);
  };
  add("/float/outQuad", Holder<false, Ease::OutQuad>::Run);
  add("/float/outBounce", Holder<false, Ease::OutBounce>::Run);
  add("/vec3/outQuad", Holder<true, Ease::OutQuad>::Run);
  add("/vec3/outBounce", Holder<true, Ease::OutBounce>::Run);
}

// Templates of functions cannot be template template arguments; these wrap them.
template <bool V, Ease E>
struct OursStepOf {
  // A static member has the plain function type that add takes, so Holder<...>::Run can be passed
  // as a pointer.
  static void Run(benchmark::State& s) { OursStep<V, E>(s); }
};
template <bool V, Ease E>
struct TweenyStepOf {
  static void Run(benchmark::State& s) { TweenyStep<V, E>(s); }
};
template <bool V, Ease E>
struct FloorStepOf {
  static void Run(benchmark::State& s) { FloorStep<V, E>(s); }
};
template <bool V, Ease E>
struct FloorObjectsStepOf {
  static void Run(benchmark::State& s) { FloorObjectsStep<V, E>(s); }
};
template <bool V, Ease E>
struct OursCreateOf {
  static void Run(benchmark::State& s) { OursCreate<V, E>(s); }
};
template <bool V, Ease E>
struct TweenyCreateOf {
  static void Run(benchmark::State& s) { TweenyCreate<V, E>(s); }
};

// The variable exists for its initialiser: registration has to happen before the library picks the
// benchmarks to run. The returned 0 carries no meaning.
const int kRegistered = [] {
  RegisterAll<OursStepOf>("TweenStep/ours");
  RegisterAll<TweenyStepOf>("TweenStep/tweeny");
  RegisterAll<FloorStepOf>("TweenStep/floor");
  RegisterAll<FloorObjectsStepOf>("TweenStep/floor_objects");
  RegisterAll<OursCreateOf>("TweenCreate/ours");
  RegisterAll<TweenyCreateOf>("TweenCreate/tweeny");
  return 0;
}();

}  // namespace
