// On level 1 of a player's first start, a hand shows the first drag: it presses a goods item,
// carries it to the slot that brings a triple closer, and lets go, again and again until the
// player's first press. Once that press has come it never shows again in this run.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace engine {
class Object;
}

class FirstDragHint : public engine::Component {
 public:
  static constexpr float kLoopSeconds = 2.2f;
  static constexpr float kFirstShowAt = 0.8f;  // once the deal has landed

  engine::Ref<engine::Object> hand;  // its picture's fingertip at the top centre

  // A first start: level 1, no level ever won, and no press yet in this run.
  static bool Wanted();
  bool showing() const { return showing_; }

  void Start() override;
  void Update() override;

 private:
  bool FindDrag();

  bool showing_ = false;
  bool done_ = false;
  float age_ = 0;
  engine::Vec2 from_, to_;  // screen pixels
};
