// Steps the live animators and particle systems once a frame, after routines, on game time.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace engine {

class Animator;
class ParticleSystem;

class AnimationSystem : public System {
 public:
  explicit AnimationSystem(Engine&);
  void Add(Animator& a);
  void Remove(Animator& a);
  void Add(ParticleSystem& p);
  void Remove(ParticleSystem& p);

  void AfterRoutines(Engine& engine) override;

 private:
  std::vector<Animator*> animators_;
  std::vector<ParticleSystem*> particles_;
  bool stepping_ = false;
};

}  // namespace engine
