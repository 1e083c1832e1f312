// A rack's clear as the player sees it: the three goods squash while they slide together and pop
// as they vanish, then the shelf gives a small bounce. It only scales pictures; the slide and
// the clear keep their own timing.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Object;
}

class RackController;

class ClearPop : public engine::Component {
 public:
  static constexpr float kSlideSeconds = 0.3f;  // the board's slide-together
  static constexpr float kBounceSeconds = 0.4f;

  engine::Ref<RackController> rack;
  engine::Ref<engine::Object> shelf;  // the rack's picture, which bounces

  // The scale the goods of a clear show `age` seconds into its slide.
  static float SquashX(float age);
  static float SquashY(float age);

  void Update() override;

 private:
  void ScaleGoods(float sx, float sy);

  bool clearing_ = false;
  float age_ = 0;
  float bounce_ = kBounceSeconds;  // at rest
};
