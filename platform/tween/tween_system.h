// Tweens: timed moves, scales and colour fades of scene objects, and sequences of them,
// stepped by the engine in one pass per frame after routines.
//
//   Tweens(engine).MoveLocalY(goods, slotY, 0.5f).SetEase(Ease::OutBounce).From(0.7f);
//   auto s = Tweens(engine).Sequence();
//   s.Append(Tweens(engine).Move(icon, burst, 0.2f).SetEase(Ease::OutCubic));
//   s.Append(Tweens(engine).Move(icon, counter, 0.4f).SetEase(Ease::InCubic));
//   s.OnComplete([this] { Arrive(); });
//
// A tween counts its time from the frame it is made in: made during a frame, it first moves
// in the next one, as a routine's wait does. It reads its start value when it first moves
// (for a tween in a sequence: when the sequence reaches it), and it lands exactly on its end
// value in its last frame. A tween stops, without calling back, once its target is destroyed;
// a sequence stops once any target of its tweens, or the object it is linked to, is.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/tween/callback.h"
#include "platform/tween/catmull_rom_path.h"
#include "platform/tween/ease.h"

namespace engine {

class TweenSystem;

// Game time follows the engine's time scale; real time does not.
enum class UpdateMode : std::uint8_t { Game, Real };

// A handle to one tween. It goes stale when the tween ends; a stale handle does nothing.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  // Starts from `value` instead of the target's current value, and puts the target there at
  // once. A float suits one-axis moves and scales; a Vec3 the three-axis ones and jumps.
  Tween& From(float value);
  Tween& From(Vec3 value);
  Tween& From(Color value);
  Tween& OnComplete(Callback fn);
  // Inside a sequence, the sequence's mode counts instead.
  Tween& SetUpdate(UpdateMode mode);

  bool IsActive() const;
  // Stops the tween where it is, without its callback; a tween in a sequence stops the whole
  // sequence.
  void Kill();

 private:
  friend class TweenSystem;
  friend class Sequence;
  Tween(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
      : system_(system), index_(index), generation_(generation) {}
  TweenSystem* system_ = nullptr;
  std::uint32_t index_ = 0, generation_ = 0;
};

// A handle to a sequence: tweens appended one after another or joined to run together,
// pauses and callbacks, on one timeline whose total length is exact.
class Sequence {
 public:
  Sequence() = default;

  // Starts `tween` when everything so far has ended.
  Sequence& Append(Tween tween);
  // Starts `tween` together with the last thing appended.
  Sequence& Join(Tween tween);
  Sequence& AppendInterval(float seconds);
  // Runs `fn` in the frame that reaches its place on the timeline.
  Sequence& AppendCallback(Callback fn);
  Sequence& OnComplete(Callback fn);
  Sequence& SetUpdate(UpdateMode mode);
  // Stops the sequence without callbacks once `owner` is destroyed: link the component whose
  // callbacks the sequence runs.
  Sequence& SetLink(const Entity& owner);

  float Duration() const;
  bool IsActive() const;
  void Kill();

 private:
  friend class TweenSystem;
  Sequence(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
      : system_(system), index_(index), generation_(generation) {}
  TweenSystem* system_ = nullptr;
  std::uint32_t index_ = 0, generation_ = 0;
};

// What a colour tween needs of its target: an interface image, or anything shaped like one.
template <class T>
concept ColorTarget = std::is_base_of_v<Component, T> && requires(T& t, Color c) {
  { t.color() } -> std::convertible_to<Color>;
  t.SetColor(c);
};

class TweenSystem : public System {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // World position, all three axes or one.
  Tween Move(Object& target, Vec3 to, float duration);
  Tween MoveX(Object& target, float to, float duration);
  Tween MoveY(Object& target, float to, float duration);
  // Local position, all three axes or one.
  Tween MoveLocal(Object& target, Vec3 to, float duration);
  Tween MoveLocalX(Object& target, float to, float duration);
  Tween MoveLocalY(Object& target, float to, float duration);
  // Local scale, per axis or uniform.
  Tween Scale(Object& target, Vec3 to, float duration);
  Tween Scale(Object& target, float to, float duration);
  template <ColorTarget T>
  Tween ColorTo(T& target, Color to, float duration);
  // One hop of the world position to `to`, rising `height` above the straight path at half
  // time. The easing shapes the way along the path; the rise and fall follow the clock.
  Tween Jump(Object& target, Vec3 to, float height, float duration);
  // The world position along a Catmull-Rom curve from where the target is through `points`,
  // at constant speed along the curve (with linear easing). `resolution` pieces per segment.
  Tween Path(Object& target, std::span<const Vec3> points, float duration, int resolution = 10);

  engine::Sequence Sequence();

  // Stops every tween of `target`, and every sequence bound to it, without callbacks.
  // Returns how many tweens and sequences stopped.
  int Kill(const Entity& target);
  // Makes room up front, so that even the first tweens made allocate nothing.
  void Reserve(std::size_t tweens, std::size_t sequences, std::size_t sequenceItems);
  std::size_t ActiveTweens() const;

  void AfterRoutines(Engine&) override;

 private:
  friend class Tween;
  friend class engine::Sequence;
  struct TweenSlot;
  struct TweenExtra;
  struct SequenceSlot;
  struct SequenceItem;
  using ColorGet = Color (*)(Component&);
  using ColorSet = void (*)(Component&, Color);
  enum class Kind : std::uint8_t;

  Tween Add(Kind kind, Entity& target, const float* to, int count, float duration);
  Tween AddColor(Component& target, Color to, float duration, ColorGet get, ColorSet set);
  TweenSlot* Live(const Tween& t);
  const TweenSlot* Live(const Tween& t) const;
  SequenceSlot* Live(const engine::Sequence& s);
  const SequenceSlot* Live(const engine::Sequence& s) const;
  void SetFrom(const Tween& t, const float* value, int count);
  void Capture(TweenSlot& s, Entity& target);
  void Apply(std::uint32_t index, Entity& target, float eased, float linear, bool done);
  bool Advance(std::uint32_t index, Entity& target, float elapsed);
  void FreeTween(std::uint32_t index);
  void KillTween(std::uint32_t index);

  bool AddToSequence(const engine::Sequence& s, const Tween& t, bool join);
  std::uint32_t NewItem(SequenceSlot& q);
  bool Bound(const SequenceSlot& q, const Entity* target) const;
  bool BindingAlive(const SequenceSlot& q) const;
  void StepSequence(std::uint32_t index, float time);
  void FreeSequence(std::uint32_t index);

  Engine& engine_;
  std::vector<TweenSlot> tweens_;
  std::vector<TweenExtra> extras_;  // the parts of a tween the per-frame pass rarely reads
  std::vector<std::uint32_t> freeTweens_;
  std::vector<SequenceSlot> sequences_;
  std::vector<std::uint32_t> freeSequences_;
  std::vector<SequenceItem> items_;
  std::vector<std::uint32_t> freeItems_;
  std::vector<CatmullRomPath> paths_;
  std::vector<std::uint32_t> freePaths_;
  std::size_t activeTweens_ = 0;
};

// The engine's tween system, made on first use.
inline TweenSystem& Tweens(Engine& engine) {
  return engine.Get<TweenSystem>();
}

template <ColorTarget T>
Tween TweenSystem::ColorTo(T& target, Color to, float duration) {
  return AddColor(
      target, to, duration, [](Component& c) -> Color { return static_cast<T&>(c).color(); },
      [](Component& c, Color value) { static_cast<T&>(c).SetColor(value); });
}

}  // namespace engine
