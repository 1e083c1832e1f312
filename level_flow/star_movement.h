// The flying star of a cleared triple: an upward arc from the rack to the star counter, which
// counts it on arrival.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace engine {
class RectTransform;
}

class StarMovement : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> targetPosition;  // the star counter
  float speed = 1;                                    // world units per second
  float curveIntensity = 1;  // world units above the straight line at the middle

  void Start() override;
  void Update() override;

 private:
  engine::Vec3 startPosition;
  engine::Vec3 target_;
  float journeyLength_ = 0;
  double departure_ = 0;
  bool arrived_ = false;
};
