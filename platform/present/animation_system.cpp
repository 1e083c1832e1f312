// The animation step: every live animator and particle burst moves on by the frame's game time.
#include "platform/present/animation_system.h"

#include <algorithm>

#include "platform/present/animator.h"
#include "platform/present/particle_system.h"

namespace engine {
namespace {
template <class T>
void Forget(std::vector<T*>& list, T* item, bool stepping) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  // While stepping, leave a hole so the pass's indices stay right; compacted after.
  if (stepping)
    *it = nullptr;
  else
    list.erase(it);
}

template <class T>
void StepAll(std::vector<T*>& list, float seconds) {
  const std::size_t n = list.size();  // added during the pass: they start next frame
  for (std::size_t i = 0; i < n; ++i)
    if (T* item = list[i]) item->Advance(seconds);
  std::erase(list, nullptr);
}
}  // namespace

AnimationSystem::AnimationSystem(Engine&) {
  animators_.reserve(64);
  particles_.reserve(64);
}

void AnimationSystem::Add(Animator& a) {
  if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end())
    animators_.push_back(&a);
}
void AnimationSystem::Remove(Animator& a) {
  Forget(animators_, &a, stepping_);
}
void AnimationSystem::Add(ParticleSystem& p) {
  if (std::find(particles_.begin(), particles_.end(), &p) == particles_.end())
    particles_.push_back(&p);
}
void AnimationSystem::Remove(ParticleSystem& p) {
  Forget(particles_, &p, stepping_);
}

void AnimationSystem::AfterRoutines(Engine& engine) {
  const float dt = engine.deltaTime();
  stepping_ = true;
  StepAll(animators_, dt);
  StepAll(particles_, dt);
  stepping_ = false;
}

}  // namespace engine
