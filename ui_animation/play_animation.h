// Keeps one object's size on screen steady while an authored animation zooms an orthographic
// camera, and offers that animation two events: switch the animator off, start a particle
// effect.
#pragma once

#include <span>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/operations.h"
#include "platform/ref.h"

namespace engine {
class Camera;
class ParticleSystem;
}  // namespace engine

class PlayAnimation : public engine::WithOperations<PlayAnimation> {
 public:
  // The camera size the gallery scene's zoom is authored against.
  static constexpr float kGalleryOrthoSize = 12.5f;

  engine::Ref<engine::ParticleSystem> ps;
  engine::Ref<engine::Camera> orthographicCamera;
  engine::Ref<engine::Object> objectToScale;
  float originalOrthoSize = 0;
  engine::Vec3 originalScale{1, 1, 1};

  // Animation events.
  void AnimatorOff();
  void PlayPS();
  static std::span<const engine::Operation<PlayAnimation>> Operations();

  void Start() override;
  void Update() override;
};
