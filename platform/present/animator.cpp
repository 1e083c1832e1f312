// Animators: the current state's tracks set the object's properties, and its events call named
// operations on the object's components as the play head passes them.
#include "platform/present/animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/present/animation_system.h"
#include "platform/present/camera.h"
#include "platform/present/canvas_group.h"
#include "platform/present/image.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"

namespace engine {
namespace {

// A long frame on a short looping state must not spin: beyond this many laps, events wait.
constexpr int kMaxLapsPerFrame = 64;

template <class T>
void SetAlpha(T& t, float alpha) {
  Color c = t.color();
  c.a = alpha;
  t.SetColor(c);
}

void ApplyAlpha(Object& o, float alpha) {
  if (auto* group = o.GetComponent<CanvasGroup>()) {
    group->alpha = alpha;
    return;
  }
  if (auto* s = o.GetComponent<SpriteRenderer>()) SetAlpha(*s, alpha);
  if (auto* i = o.GetComponent<Image>()) SetAlpha(*i, alpha);
  if (auto* t = o.GetComponent<Text>()) SetAlpha(*t, alpha);
}

void ApplyProperty(Object& o, AnimatedProperty property, float value) {
  Vec3 p = o.localPosition();
  switch (property) {
    case AnimatedProperty::PositionX:
      p.x = value;
      o.SetLocalPosition(p);
      break;
    case AnimatedProperty::PositionY:
      p.y = value;
      o.SetLocalPosition(p);
      break;
    case AnimatedProperty::Scale:
      o.SetLocalScale({value, value, value});
      break;
    case AnimatedProperty::Alpha:
      ApplyAlpha(o, value);
      break;
    case AnimatedProperty::OrthographicSize:
      if (auto* camera = o.GetComponent<Camera>()) camera->orthographicSize = value;
      break;
  }
}

}  // namespace

void Animator::AddState(AnimationClip clip) {
  ++generation_;  // an event adding states must not keep reading a clip that has moved
  for (AnimationClip& s : states_)
    if (s.name == clip.name) {
      s = std::move(clip);  // the same name again replaces the state
      return;
    }
  states_.push_back(std::move(clip));
}

void Animator::Play(std::string_view stateName) {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name != stateName) continue;
    current_ = int(i);
    time_ = 0;
    fresh_ = true;
    ++generation_;
    Apply(states_[i], 0);
    return;
  }
  Log::Error("Animator \"" + object().name() + "\": no state named \"" + std::string(stateName) +
             "\"");
}

std::string Animator::currentState() const {
  return current_ >= 0 ? states_[std::size_t(current_)].name : std::string();
}

float Animator::currentLength() const {
  return current_ >= 0 ? states_[std::size_t(current_)].length : 0;
}

void Animator::Advance(float seconds) {
  if (current_ < 0 || !(seconds >= 0)) return;
  const AnimationClip& clip = states_[std::size_t(current_)];
  const int generation = generation_;
  float from = time_;
  bool includeFrom = fresh_;
  fresh_ = false;
  if (!clip.loop || !(clip.length > 0)) {
    const float to = std::min(time_ + seconds, std::max(clip.length, 0.0f));
    if (to == from && !includeFrom) return;  // held at the end
    time_ = to;
    Apply(clip, to);
    FireEvents(clip, from, to, includeFrom, generation);
    return;
  }
  float to = time_ + seconds;
  int laps = 0;
  while (to >= clip.length && laps < kMaxLapsPerFrame) {
    time_ = 0;
    if (!FireEvents(clip, from, clip.length, includeFrom, generation)) return;
    to -= clip.length;
    from = 0;
    includeFrom = true;
    ++laps;
  }
  if (to >= clip.length) to = std::fmod(to, clip.length);
  time_ = to;
  Apply(clip, to);
  FireEvents(clip, from, to, includeFrom, generation);
}

void Animator::Apply(const AnimationClip& clip, float time) {
  for (const AnimationTrack& track : clip.tracks)
    ApplyProperty(object(), track.property, track.Sample(time));
}

bool Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom,
                          int generation) {
  for (std::size_t i = 0; i < clip.events.size(); ++i) {
    const float t = clip.events[i].time;
    const bool due = (includeFrom ? t >= from : t > from) && t <= to;
    if (!due) continue;
    // A copy: the operation may add states, which can move the clip.
    const std::string operation = clip.events[i].operation;
    CallEvent(operation);
    // The operation may have switched this animator off, destroyed it or played another state.
    if (!IsActiveAndEnabled() || generation != generation_) return false;
  }
  return true;
}

void Animator::CallEvent(const std::string& operation) {
  Object& o = object();
  bool answered = false;
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    if (c.IsDestroyed()) continue;
    if (c.Call(operation)) answered = true;
  }
  if (!answered)
    Log::Error("Animator \"" + o.name() + "\": no operation named \"" + operation + "\"");
}

void Animator::OnEnable() {
  engine().Get<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
  engine().Get<AnimationSystem>().Remove(*this);
}

}  // namespace engine
