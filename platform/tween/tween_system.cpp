// The tween pools and their one pass per frame.
#include "platform/tween/tween_system.h"

#include <algorithm>

#include "platform/log.h"

namespace engine {

namespace {
// The same slack the engine gives routine waits, so a tween and a wait of the same length
// end in the same frame.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

// The kind settles how the target is cast, and with it the meaning of the four lanes: Color treats
// the target as a Component, the other kinds as an Object. A new kind needs a case in SetFrom,
// Capture and Apply.
enum class TweenSystem::Kind : std::uint8_t {
  Move,
  MoveX,
  MoveY,
  MoveLocal,
  MoveLocalX,
  MoveLocalY,
  Scale,
  Color,
  Jump,
  Path,
};

// What the per-frame pass reads for every tween, kept together and small.
struct TweenSystem::TweenSlot {
  Ref<Entity> target;
  double start = 0;  // the clock's reading when the tween was made
  long createdFrame = 0;
  float duration = 0;
  float inverse = 0;               // 1 / duration, or 0 for a tween that ends at once
  float from[4] = {}, to[4] = {};  // unused lanes stay 0 so the blend is one 4-wide step
  std::uint32_t generation = 0;
  std::int32_t sequence = -1;  // the sequence that drives it, or -1 when it runs alone
  Kind kind = Kind::Move;
  Ease ease = Ease::OutQuad;
  UpdateMode mode = UpdateMode::Game;
  bool alive = false;
  bool alone = false;     // alive and not driven by a sequence: the per-frame pass moves it
  bool captured = false;  // `from` holds the start value
  bool started = false;   // has moved at least once
};

// The rarely read half of a tween, at the same index as its TweenSlot. Add grows both pools
// together, and that shared index must hold. The pass comes here for colours, jumps, paths and
// completions, not for plain moves.
struct TweenSystem::TweenExtra {
  Callback onComplete;
  ColorGet getColor = nullptr;
  ColorSet setColor = nullptr;
  float height = 0;
  // Index into paths_, or -1 for a tween without a curve.
  std::int32_t path = -1;
};

struct TweenSystem::SequenceSlot {
  Ref<Entity> link;
  // Tells a sequence that was never linked from one whose linked entity has gone, because `link`
  // is null in both cases.
  bool linked = false;
  bool alive = false;
  bool started = false;
  UpdateMode mode = UpdateMode::Game;
  double start = 0;
  long createdFrame = 0;
  float duration = 0;
  float lastStart = 0;  // where the last thing appended starts: where a join goes
  std::uint32_t generation = 0;
  // First and last entries of a list threaded through items_ by index, or -1 when the sequence is
  // empty.
  std::int32_t head = -1, tail = -1;
  Callback onComplete;
};

// One entry on a sequence's timeline, either a nested tween or a callback. A nested tween's
// completion callback stays in its TweenExtra, and `callback` here serves the entries made by
// AppendCallback.
struct TweenSystem::SequenceItem {
  Callback callback;
  // Seconds from the start of the sequence.
  float at = 0;
  std::uint32_t tween = 0;
  std::int32_t next = -1;
  bool isTween = false;
  // Keeps an entry from being stepped or called again in later frames.
  bool done = false;
};

// ---------------------------------------------------------------- handles

Tween& Tween::SetEase(Ease ease) {
  if (auto* s = system_ ? system_->Live(*this) : nullptr) s->ease = ease;
  return *this;
}

Tween& Tween::From(float value) {
  if (system_) system_->SetFrom(*this, &value, 1);
  return *this;
}

Tween& Tween::From(Vec3 value) {
  const float v[3] = {value.x, value.y, value.z};
  if (system_) system_->SetFrom(*this, v, 3);
  return *this;
}

Tween& Tween::From(Color value) {
  const float v[4] = {value.r, value.g, value.b, value.a};
  if (system_) system_->SetFrom(*this, v, 4);
  return *this;
}

Tween& Tween::OnComplete(Callback fn) {
  if (system_ && system_->Live(*this)) system_->extras_[index_].onComplete = std::move(fn);
  return *this;
}

Tween& Tween::SetUpdate(UpdateMode mode) {
  auto* s = system_ ? system_->Live(*this) : nullptr;
  if (!s || s->mode == mode) return *this;
  // Keep the time already run, on the other clock.
  Engine& e = system_->engine_;
  const double now = s->mode == UpdateMode::Game ? e.time() : e.realtimeSinceStartup();
  const double then = mode == UpdateMode::Game ? e.time() : e.realtimeSinceStartup();
  // Example: started at 8 on a game clock now reading 10, with the real clock at 50, the new start
  // is 50 - (10 - 8) = 48, so 2 s have still run.
  s->start = then - (now - s->start);
  s->mode = mode;
  return *this;
}

bool Tween::IsActive() const {
  return system_ && system_->Live(*this);
}

void Tween::Kill() {
  if (system_ && system_->Live(*this)) system_->KillTween(index_);
}

Sequence& Sequence::Append(Tween tween) {
  if (system_) system_->AddToSequence(*this, tween, false);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (system_) system_->AddToSequence(*this, tween, true);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  auto* q = system_ ? system_->Live(*this) : nullptr;
  if (!q) return *this;
  if (q->started) {
    Log::Error("tween: a sequence cannot grow once it runs; interval ignored");
    return *this;
  }
  // A join after an interval starts together with the interval, not after it. With 0.5 s on the
  // timeline, an interval of 0.4 sets lastStart to 0.5 and the duration to 0.9.
  q->lastStart = q->duration;
  q->duration += std::max(seconds, 0.0f);
  return *this;
}

Sequence& Sequence::AppendCallback(Callback fn) {
  auto* q = system_ ? system_->Live(*this) : nullptr;
  if (!q) return *this;
  if (q->started) {
    Log::Error("tween: a sequence cannot grow once it runs; callback ignored");
    return *this;
  }
  const std::uint32_t item = system_->NewItem(*q);
  system_->items_[item].callback = std::move(fn);
  // Placed at the current end without lengthening it, so whatever is appended next starts at the
  // same time and comes after it in the list.
  system_->items_[item].at = q->duration;
  q->lastStart = q->duration;
  return *this;
}

Sequence& Sequence::OnComplete(Callback fn) {
  if (auto* q = system_ ? system_->Live(*this) : nullptr) q->onComplete = std::move(fn);
  return *this;
}

Sequence& Sequence::SetUpdate(UpdateMode mode) {
  auto* q = system_ ? system_->Live(*this) : nullptr;
  if (!q || q->mode == mode) return *this;
  Engine& e = system_->engine_;
  const double now = q->mode == UpdateMode::Game ? e.time() : e.realtimeSinceStartup();
  const double then = mode == UpdateMode::Game ? e.time() : e.realtimeSinceStartup();
  q->start = then - (now - q->start);
  q->mode = mode;
  return *this;
}

Sequence& Sequence::SetLink(const Entity& owner) {
  if (auto* q = system_ ? system_->Live(*this) : nullptr) {
    // The cast is there to form the Ref. The link is only compared with other entities and tested
    // for being alive.
    q->link = Ref<Entity>(const_cast<Entity*>(&owner));
    q->linked = true;
  }
  return *this;
}

float Sequence::Duration() const {
  const auto* q = system_ ? system_->Live(*this) : nullptr;
  return q ? q->duration : 0.0f;
}

bool Sequence::IsActive() const {
  return system_ && system_->Live(*this);
}

void Sequence::Kill() {
  // Frees the nested tweens as well and calls no completion callback, neither theirs nor the
  // sequence's.
  if (system_ && system_->Live(*this)) system_->FreeSequence(index_);
}

// ---------------------------------------------------------------- making tweens

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}
// Defined here because the pools' element types are complete only in this file, and destroying the
// pools needs them complete.
TweenSystem::~TweenSystem() = default;

Tween TweenSystem::Move(Object& target, Vec3 to, float duration) {
  const float v[3] = {to.x, to.y, to.z};
  return Add(Kind::Move, target, v, 3, duration);
}
Tween TweenSystem::MoveX(Object& target, float to, float duration) {
  return Add(Kind::MoveX, target, &to, 1, duration);
}
Tween TweenSystem::MoveY(Object& target, float to, float duration) {
  return Add(Kind::MoveY, target, &to, 1, duration);
}
Tween TweenSystem::MoveLocal(Object& target, Vec3 to, float duration) {
  const float v[3] = {to.x, to.y, to.z};
  return Add(Kind::MoveLocal, target, v, 3, duration);
}
Tween TweenSystem::MoveLocalX(Object& target, float to, float duration) {
  return Add(Kind::MoveLocalX, target, &to, 1, duration);
}
Tween TweenSystem::MoveLocalY(Object& target, float to, float duration) {
  return Add(Kind::MoveLocalY, target, &to, 1, duration);
}
Tween TweenSystem::Scale(Object& target, Vec3 to, float duration) {
  const float v[3] = {to.x, to.y, to.z};
  return Add(Kind::Scale, target, v, 3, duration);
}
Tween TweenSystem::Scale(Object& target, float to, float duration) {
  const float v[3] = {to, to, to};
  return Add(Kind::Scale, target, v, 3, duration);
}

Tween TweenSystem::Jump(Object& target, Vec3 to, float height, float duration) {
  const float v[3] = {to.x, to.y, to.z};
  Tween t = Add(Kind::Jump, target, v, 3, duration);
  // Has to follow Add, which resets the height to 0 for a reused slot.
  extras_[t.index_].height = height;
  return t;
}

Tween TweenSystem::Path(Object& target, std::span<const Vec3> points, float duration,
                        int resolution) {
  // A provisional end: Capture replaces it with the end of the curve once that is built. With no
  // points the curve is just the start, so the target holds still for the duration.
  const Vec3 end = points.empty() ? target.WorldPosition() : points.back();
  const float v[3] = {end.x, end.y, end.z};
  Tween t = Add(Kind::Path, target, v, 3, duration);
  std::uint32_t path;
  // A reused path keeps the capacity of its buffers, so a new curve of similar size need not
  // allocate.
  if (!freePaths_.empty()) {
    path = freePaths_.back();
    freePaths_.pop_back();
  } else {
    path = std::uint32_t(paths_.size());
    paths_.emplace_back();
  }
  paths_[path].Assign(points, resolution);
  extras_[t.index_].path = std::int32_t(path);
  return t;
}

Tween TweenSystem::AddColor(Component& target, Color to, float duration, ColorGet get,
                            ColorSet set) {
  const float v[4] = {to.r, to.g, to.b, to.a};
  Tween t = Add(Kind::Color, target, v, 4, duration);
  extras_[t.index_].getColor = get;
  extras_[t.index_].setColor = set;
  return t;
}

// Takes a slot from the free list or grows both pools, then resets every field that an earlier
// tween may have left behind, except the generation. The start value is not read here but at the
// first step, unless From supplies it.
Tween TweenSystem::Add(Kind kind, Entity& target, const float* to, int count, float duration) {
  std::uint32_t i;
  if (!freeTweens_.empty()) {
    i = freeTweens_.back();
    freeTweens_.pop_back();
  } else {
    i = std::uint32_t(tweens_.size());
    tweens_.emplace_back();
    extras_.emplace_back();
  }
  TweenSlot& s = tweens_[i];
  s.target = Ref<Entity>(&target);
  // Always the game clock at first, matching the default mode. SetUpdate shifts the start if the
  // tween changes clocks.
  s.start = engine_.time();
  s.createdFrame = engine_.frameCount();
  s.duration = duration > 0 ? duration : 0;  // also turns a NaN into "at once"
  s.inverse = s.duration > 0 ? 1.0f / s.duration : 0.0f;
  for (int k = 0; k < 4; ++k) {
    s.from[k] = 0;
    s.to[k] = k < count ? to[k] : 0;
  }
  s.sequence = -1;
  s.kind = kind;
  s.ease = Ease::OutQuad;
  s.mode = UpdateMode::Game;
  s.alive = true;
  s.alone = true;
  s.captured = false;
  s.started = false;
  TweenExtra& x = extras_[i];
  x.onComplete.Reset();
  x.getColor = nullptr;
  x.setColor = nullptr;
  x.height = 0;
  x.path = -1;
  ++activeTweens_;
  // FreeTween raised the generation when the slot was last given up, so handles to its former
  // tween no longer match and do nothing.
  return Tween(this, i, s.generation);
}

engine::Sequence TweenSystem::Sequence() {
  std::uint32_t i;
  if (!freeSequences_.empty()) {
    i = freeSequences_.back();
    freeSequences_.pop_back();
  } else {
    i = std::uint32_t(sequences_.size());
    sequences_.emplace_back();
  }
  SequenceSlot& q = sequences_[i];
  q.link = nullptr;
  q.linked = false;
  q.alive = true;
  q.started = false;
  q.mode = UpdateMode::Game;
  q.start = engine_.time();
  q.createdFrame = engine_.frameCount();
  q.duration = 0;
  q.lastStart = 0;
  q.head = q.tail = -1;
  q.onComplete.Reset();
  return engine::Sequence(this, i, q.generation);
}

// Up to these counts the pools do not reallocate. The free lists get the same capacity, so handing
// slots back does not allocate either. The paths are not covered.
void TweenSystem::Reserve(std::size_t tweens, std::size_t sequences, std::size_t sequenceItems) {
  tweens_.reserve(tweens);
  extras_.reserve(tweens);
  freeTweens_.reserve(tweens);
  sequences_.reserve(sequences);
  freeSequences_.reserve(sequences);
  items_.reserve(sequenceItems);
  freeItems_.reserve(sequenceItems);
}

std::size_t TweenSystem::ActiveTweens() const {
  return activeTweens_;
}

// Turns a handle into its slot, or null if it belongs to another system, is out of range, or its
// tween has ended and the slot may serve another. The pointer is good only until tweens_ grows, so
// don't keep it across a call that can add tweens.
TweenSystem::TweenSlot* TweenSystem::Live(const Tween& t) {
  if (t.system_ != this || t.index_ >= tweens_.size()) return nullptr;
  TweenSlot& s = tweens_[t.index_];
  return s.alive && s.generation == t.generation_ ? &s : nullptr;
}

const TweenSystem::TweenSlot* TweenSystem::Live(const Tween& t) const {
  return const_cast<TweenSystem*>(this)->Live(t);
}

TweenSystem::SequenceSlot* TweenSystem::Live(const engine::Sequence& s) {
  if (s.system_ != this || s.index_ >= sequences_.size()) return nullptr;
  SequenceSlot& q = sequences_[s.index_];
  return q.alive && q.generation == s.generation_ ? &q : nullptr;
}

const TweenSystem::SequenceSlot* TweenSystem::Live(const engine::Sequence& s) const {
  return const_cast<TweenSystem*>(this)->Live(s);
}

void TweenSystem::SetFrom(const Tween& t, const float* value, int count) {
  TweenSlot* s = Live(t);
  if (!s) return;
  bool fits = false;
  switch (s->kind) {
    case Kind::MoveX:
    case Kind::MoveY:
    case Kind::MoveLocalX:
    case Kind::MoveLocalY:
      fits = count == 1;
      break;
    case Kind::Scale:
      fits = count == 1 || count == 3;
      break;
    case Kind::Move:
    case Kind::MoveLocal:
    case Kind::Jump:
      fits = count == 3;
      break;
    case Kind::Color:
      fits = count == 4;
      break;
    case Kind::Path:
      // The curve is built in Capture, which a preset start value would skip.
      fits = false;
      break;
  }
  if (!fits) {
    Log::Error(s->kind == Kind::Path
                   ? "tween: a path starts where its target is; From ignored"
                   : "tween: From was given a value of the wrong size for this tween; ignored");
    return;
  }
  for (int k = 0; k < 4; ++k)
    s->from[k] = count == 1 && k < 3 ? value[0] : (k < count ? value[k] : 0);
  // Stops the first step from reading the target's current value over this one.
  s->captured = true;
  // Shows the start value at once instead of at the first step. For a tween in a sequence this
  // also happens right here, however late its place on the timeline is.
  if (Entity* target = s->target.get()) Apply(t.index_, *target, 0, 0, false);
}

// ---------------------------------------------------------------- stepping

void TweenSystem::Capture(TweenSlot& s, Entity& target) {
  s.captured = true;
  if (s.kind == Kind::Color) {
    // The index is recovered from the slot's address, so `s` must be an element of tweens_ and
    // never a copy.
    const TweenExtra& x = extras_[std::size_t(&s - tweens_.data())];
    const Color c = x.getColor(static_cast<Component&>(target));
    s.from[0] = c.r, s.from[1] = c.g, s.from[2] = c.b, s.from[3] = c.a;
    return;
  }
  Object& o = static_cast<Object&>(target);
  Vec3 v;
  switch (s.kind) {
    case Kind::Move:
    case Kind::MoveX:
    case Kind::MoveY:
    case Kind::Jump:
    case Kind::Path:
      v = o.WorldPosition();
      break;
    case Kind::MoveLocal:
    case Kind::MoveLocalX:
    case Kind::MoveLocalY:
      v = o.localPosition();
      break;
    case Kind::Scale:
      v = o.localScale();
      break;
    case Kind::Color:
      break;
  }
  // Single-axis tweens blend in lane 0, so the wanted axis is moved there.
  if (s.kind == Kind::MoveX || s.kind == Kind::MoveLocalX) v = {v.x, 0, 0};
  if (s.kind == Kind::MoveY || s.kind == Kind::MoveLocalY) v = {v.y, 0, 0};
  s.from[0] = v.x, s.from[1] = v.y, s.from[2] = v.z;
  if (s.kind == Kind::Path) {
    CatmullRomPath& path = paths_[std::size_t(extras_[std::size_t(&s - tweens_.data())].path)];
    path.Build(v);
    const Vec3 end = path.End();
    // The final frame writes `to`, so it has to agree with the curve's own end, also when there
    // were no waypoints.
    s.to[0] = end.x, s.to[1] = end.y, s.to[2] = end.z;
  }
}

namespace {
// The last frame writes the end value itself: a blend at 1 can miss it by a rounding.
template <class Slot>
inline float Blend(const Slot& s, int k, float eased, bool done) {
  return done ? s.to[k] : s.from[k] + (s.to[k] - s.from[k]) * eased;
}
}  // namespace

// Writes one blended value to the target. `eased` sets how far along the tween is, while `linear`
// is the plain share of time, which a jump needs for its height.
inline void TweenSystem::Apply(std::uint32_t index, Entity& target, float eased, float linear,
                               bool done) {
  const TweenSlot& s = tweens_[index];
  if (s.kind == Kind::Color) {
    extras_[index].setColor(static_cast<Component&>(target),
                            Color{Blend(s, 0, eased, done), Blend(s, 1, eased, done),
                                  Blend(s, 2, eased, done), Blend(s, 3, eased, done)});
    return;
  }
  Object& o = static_cast<Object&>(target);
  const float x = Blend(s, 0, eased, done);
  switch (s.kind) {
    case Kind::Move:
      o.SetWorldPosition({x, Blend(s, 1, eased, done), Blend(s, 2, eased, done)});
      break;
    case Kind::MoveX: {
      // Read afresh each time so that just one axis is touched. A MoveX and a MoveY can then run
      // on the same object together.
      Vec3 p = o.WorldPosition();
      p.x = x;
      o.SetWorldPosition(p);
      break;
    }
    case Kind::MoveY: {
      Vec3 p = o.WorldPosition();
      p.y = x;
      o.SetWorldPosition(p);
      break;
    }
    case Kind::MoveLocal:
      o.SetLocalPosition({x, Blend(s, 1, eased, done), Blend(s, 2, eased, done)});
      break;
    case Kind::MoveLocalX: {
      Vec3 p = o.localPosition();
      p.x = x;
      o.SetLocalPosition(p);
      break;
    }
    case Kind::MoveLocalY: {
      Vec3 p = o.localPosition();
      p.y = x;
      o.SetLocalPosition(p);
      break;
    }
    case Kind::Scale:
      o.SetLocalScale({x, Blend(s, 1, eased, done), Blend(s, 2, eased, done)});
      break;
    case Kind::Jump: {
      // A parabola over the clock: exactly `height` up at half time, back down at the end.
      const float rise = done ? 0 : extras_[index].height * 4.0f * linear * (1.0f - linear);
      // The rise is added to the blended y. With a height of 2 at a quarter of the time it is 2 *
      // 4 * 0.25 * 0.75 = 1.5.
      o.SetWorldPosition({x, Blend(s, 1, eased, done) + rise, Blend(s, 2, eased, done)});
      break;
    }
    case Kind::Path: {
      const CatmullRomPath& path = paths_[std::size_t(extras_[index].path)];
      // The eased value is a share of the curve's length, so the easing alone decides the speed,
      // not the spacing of the waypoints.
      o.SetWorldPosition(done ? Vec3{s.to[0], s.to[1], s.to[2]} : path.PointAt(eased));
      break;
    }
    case Kind::Color:
      break;
  }
}

// Moves one tween to `elapsed` seconds after its start and returns whether it has ended. It
// neither frees the tween nor calls it back. That is left to the caller, because a lone tween and
// a nested one end differently.
inline bool TweenSystem::Advance(std::uint32_t index, Entity& target, float elapsed) {
  TweenSlot& s = tweens_[index];
  if (!s.captured) Capture(s, target);
  s.started = true;
  // Without the slack, a 0.3 s tween whose clock reads 0.299999 would run one frame more. A
  // duration of 0 is done at its first step.
  const bool done = elapsed + kTimeEpsilon >= s.duration;
  // Example: 0.1 s into a 0.25 s tween gives 0.4. An elapsed time below zero counts as the start.
  const float linear = done ? 1.0f : (elapsed > 0 ? elapsed * s.inverse : 0.0f);
  Apply(index, target, EaseValue(s.ease, linear), linear, done);
  return done;
}

void TweenSystem::AfterRoutines(Engine&) {
  const long frame = engine_.frameCount();
  // Indexed by UpdateMode, so the order must follow that enum. Both clocks are read once, so
  // callbacks that take time do not shift the tweens behind them.
  const double clocks[2] = {engine_.time(), engine_.realtimeSinceStartup()};
  // Indexed, and the size read every time: a completion callback may add tweens. One made
  // now carries this frame's number and waits for the next frame.
  for (std::uint32_t i = 0; i < tweens_.size(); ++i) {
    TweenSlot& s = tweens_[i];
    if (!s.alone || s.createdFrame == frame) continue;
    Entity* target = s.target.get();
    if (!target) {
      // The target is gone, so the tween ends without its completion callback.
      FreeTween(i);
      continue;
    }
    if (!Advance(i, *target, float(clocks[int(s.mode)] - s.start))) continue;
    // Free first: the callback may start a new tween on the same target.
    Callback done = std::move(extras_[i].onComplete);
    FreeTween(i);
    if (done) done();
  }
  // Sequences step after the lone tweens, so when both drive the same property of an object, the
  // sequence's value is the one that stays.
  for (std::uint32_t q = 0; q < sequences_.size(); ++q) {
    const SequenceSlot& seq = sequences_[q];
    if (!seq.alive || seq.createdFrame == frame) continue;
    if (!BindingAlive(seq)) {
      FreeSequence(q);
      continue;
    }
    StepSequence(q, float(clocks[int(seq.mode)] - seq.start));
  }
}

// Returns the slot and its path to the free lists. It does not unhook the tween from a sequence,
// so a nested one must be freed through FreeSequence, or the sequence's list would point at a slot
// that may be reused.
void TweenSystem::FreeTween(std::uint32_t index) {
  TweenSlot& s = tweens_[index];
  s.target = nullptr;
  s.alive = false;
  s.alone = false;
  ++s.generation;
  TweenExtra& x = extras_[index];
  x.onComplete.Reset();
  if (x.path >= 0) freePaths_.push_back(std::uint32_t(x.path));
  x.path = -1;
  freeTweens_.push_back(index);
  --activeTweens_;
}

void TweenSystem::KillTween(std::uint32_t index) {
  if (tweens_[index].sequence >= 0)
    FreeSequence(std::uint32_t(tweens_[index].sequence));
  else
    FreeTween(index);
}

// Lone tweens are freed one by one, while a sequence that drives the target or is linked to it
// goes as a whole and counts once. Nested tweens are skipped in the first loop for that reason.
int TweenSystem::Kill(const Entity& target) {
  int killed = 0;
  for (std::uint32_t i = 0; i < tweens_.size(); ++i) {
    const TweenSlot& s = tweens_[i];
    if (s.alive && s.sequence < 0 && s.target.get() == &target) {
      FreeTween(i);
      ++killed;
    }
  }
  for (std::uint32_t q = 0; q < sequences_.size(); ++q) {
    if (sequences_[q].alive && Bound(sequences_[q], &target)) {
      FreeSequence(q);
      ++killed;
    }
  }
  return killed;
}

// ---------------------------------------------------------------- sequences

std::uint32_t TweenSystem::NewItem(SequenceSlot& q) {
  std::uint32_t i;
  if (!freeItems_.empty()) {
    i = freeItems_.back();
    freeItems_.pop_back();
  } else {
    i = std::uint32_t(items_.size());
    items_.emplace_back();
  }
  SequenceItem& item = items_[i];
  item.callback.Reset();
  item.at = 0;
  item.tween = 0;
  item.next = -1;
  item.isTween = false;
  item.done = false;
  if (q.tail >= 0)
    items_[std::size_t(q.tail)].next = std::int32_t(i);
  else
    q.head = std::int32_t(i);
  q.tail = std::int32_t(i);
  return i;
}

// The checks come before any change, so a refused tween keeps running alone and the sequence stays
// as it was.
bool TweenSystem::AddToSequence(const engine::Sequence& seq, const Tween& t, bool join) {
  SequenceSlot* q = Live(seq);
  TweenSlot* s = Live(t);
  if (!q || !s) {
    Log::Error("tween: a tween or sequence that has already ended cannot be sequenced; ignored");
    return false;
  }
  if (q->started) {
    Log::Error("tween: a sequence cannot grow once it runs; tween ignored");
    return false;
  }
  if (s->sequence >= 0 || s->started) {
    Log::Error("tween: a tween joins one sequence, before it first moves; ignored");
    return false;
  }
  // Example: after appending 0.3 s to an empty sequence, a joined 0.5 s tween also starts at 0 and
  // the duration becomes 0.5. The next append starts at 0.5.
  const float at = join ? q->lastStart : q->duration;
  const std::uint32_t item = NewItem(*q);
  items_[item].isTween = true;
  items_[item].at = at;
  items_[item].tween = t.index_;
  s->sequence = std::int32_t(seq.index_);
  // Takes the tween out of the lone pass. From here on its own start time and mode are not used,
  // since the sequence supplies the elapsed time.
  s->alone = false;
  q->lastStart = at;
  q->duration = std::max(q->duration, at + s->duration);
  return true;
}

// Whether the sequence depends on this entity, through its link or as the target of any nested
// tween, finished or not.
bool TweenSystem::Bound(const SequenceSlot& q, const Entity* target) const {
  if (q.linked && q.link.get() == target) return true;
  for (std::int32_t it = q.head; it >= 0; it = items_[std::size_t(it)].next) {
    const SequenceItem& item = items_[std::size_t(it)];
    if (item.isTween && tweens_[item.tween].target.get() == target) return true;
  }
  return false;
}

// False once the link or the target of any nested tween is gone, including steps already finished
// or not yet begun. StepSequence relies on this check when it dereferences targets.
bool TweenSystem::BindingAlive(const SequenceSlot& q) const {
  if (q.linked && !q.link) return false;
  for (std::int32_t it = q.head; it >= 0; it = items_[std::size_t(it)].next) {
    const SequenceItem& item = items_[std::size_t(it)];
    if (item.isTween && !tweens_[item.tween].target) return false;
  }
  return true;
}

// Brings the sequence to `time` seconds after its start by walking its entries in the order they
// were added. Steps that have begun move, and those that end call back at once, before later
// entries run. The sequence is freed before its own completion callback.
void TweenSystem::StepSequence(std::uint32_t index, float time) {
  const std::uint32_t generation = sequences_[index].generation;
  // Asked after each callback, which may have killed this sequence or destroyed something it
  // drives. The generation tells this run from a new sequence in the same slot.
  auto stillRunning = [&] {
    const SequenceSlot& q = sequences_[index];
    return q.alive && q.generation == generation && BindingAlive(q);
  };
  sequences_[index].started = true;
  // Past the end everything lands, whatever the rounding of the places on the timeline.
  const bool finishing = time + kTimeEpsilon >= sequences_[index].duration;
  // Indices, not references: a callback may add tweens or items and move the pools.
  for (std::int32_t it = sequences_[index].head; it >= 0; it = items_[std::size_t(it)].next) {
    const std::size_t i = std::size_t(it);
    if (items_[i].done || (!finishing && time + kTimeEpsilon < items_[i].at)) continue;
    Callback callback;
    if (items_[i].isTween) {
      const std::uint32_t t = items_[i].tween;
      Entity* target = tweens_[t].target.get();
      // An entry placed at 0.25 gets 0.05 when the time is 0.3, which is how leftover time carries
      // over. When finishing, the full duration is passed, so Advance reports the end for certain.
      const float elapsed = finishing ? tweens_[t].duration : time - items_[i].at;
      // Goes on with the list, not out of the loop, because joined entries behind this one may be
      // running too.
      if (!Advance(t, *target, elapsed)) continue;
      // The tween is not freed yet. It holds its slot until the whole sequence is freed, so the
      // entry's index stays valid.
      callback = std::move(extras_[t].onComplete);
    } else {
      callback = std::move(items_[i].callback);
    }
    // Set before the callback runs, so the entry already counts as finished if the callback looks
    // at or changes tweens.
    items_[i].done = true;
    if (!callback) continue;
    callback();
    if (!stillRunning()) {
      // Frees the sequence only if it is still this one, with a link or target lost. If the
      // callback killed it, the slot is already free or may hold a new sequence.
      if (sequences_[index].alive && sequences_[index].generation == generation)
        FreeSequence(index);
      return;
    }
  }
  if (!finishing) return;
  // Moved out first, because FreeSequence clears it. The callback then finds the slot free and can
  // start a new sequence.
  Callback done = std::move(sequences_[index].onComplete);
  FreeSequence(index);
  if (done) done();
}

// Ends the sequence with everything in it and calls nothing back. StepSequence takes out the
// callback it still needs beforehand.
void TweenSystem::FreeSequence(std::uint32_t index) {
  SequenceSlot& q = sequences_[index];
  for (std::int32_t it = q.head; it >= 0;) {
    SequenceItem& item = items_[std::size_t(it)];
    if (item.isTween) FreeTween(item.tween);
    item.callback.Reset();
    freeItems_.push_back(std::uint32_t(it));
    // The entry's `next` is still intact after it goes on the free list, because NewItem is what
    // resets it.
    it = item.next;
  }
  q.head = q.tail = -1;
  q.link = nullptr;
  q.linked = false;
  q.alive = false;
  q.onComplete.Reset();
  // Makes the existing handles stale, and also tells a StepSequence still under way that its
  // sequence has ended.
  ++q.generation;
  freeSequences_.push_back(index);
}

}  // namespace engine
