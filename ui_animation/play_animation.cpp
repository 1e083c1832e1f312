// The zoom follower: the object's scale is its start scale times the camera's zoom-out.
#include "ui_animation/play_animation.h"

#include "audio/scene_names.h"
#include "platform/engine.h"
#include "platform/present/animator.h"
#include "platform/present/camera.h"
#include "platform/present/particle_system.h"

namespace {
}

// Scales an object in step with a camera's orthographic size. Start records the base size and
// scale, and Update multiplies that scale by the current ratio, so a base of 5 and a size of 10
// double it. The table offers the animator and particle actions by name.
std::span<const engine::Operation<PlayAnimation>> PlayAnimation::Operations() {
  static constexpr engine::Operation<PlayAnimation> table[] = {
      {"AnimatorOff", &PlayAnimation::AnimatorOff},
      {"PlayPS", &PlayAnimation::PlayPS},
  };
  return table;
}

void PlayAnimation::Start() {
  // The gallery measures against a fixed size, whatever the camera shows at start.
  if (engine().activeSceneName() == scene_names::kGallery)
    originalOrthoSize = kGalleryOrthoSize;
  else if (orthographicCamera)
    originalOrthoSize = orthographicCamera->orthographicSize;
  if (objectToScale) originalScale = objectToScale->localScale();
}

void PlayAnimation::Update() {
  // A zero base size would divide by zero below.
  if (!objectToScale || !orthographicCamera || originalOrthoSize == 0) return;
  objectToScale->SetLocalScale(originalScale *
                               (orthographicCamera->orthographicSize / originalOrthoSize));
}

void PlayAnimation::AnimatorOff() {
  if (auto* animator = object().GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

void PlayAnimation::PlayPS() {
  if (ps) ps->Play();
}
