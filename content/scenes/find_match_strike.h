// The find-match booster's strike: while its three goods fly together, a hammer swings down on
// the point they meet at, and a flash bursts there as they are removed.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class SpriteRenderer;
}

class FindMatchStrike : public engine::Component {
 public:
  static constexpr float kFlightSeconds = 0.5f;  // the board's flight to the middle
  static constexpr float kAfterSeconds = 0.35f;  // the flash and the hammer's rebound

  engine::Ref<engine::SpriteRenderer> hammer;
  engine::Ref<engine::SpriteRenderer> flash;
  float hammerSize = 1.4f;  // world units
  float flashSize = 3.2f;

  bool striking() const { return age_ < kFlightSeconds + kAfterSeconds; }

  void Update() override;

 private:
  void Show(bool on);

  bool matching_ = false;
  float age_ = kFlightSeconds + kAfterSeconds;  // at rest
};
