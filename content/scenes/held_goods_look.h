// How a goods item in the player's hand looks: lifted (drawn a little larger over a soft
// shadow), with the free front slot it would drop into lit while it is within reach.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

class GoodsItem;

namespace engine {
class Object;
}

class HeldGoodsLook : public engine::Component {
 public:
  static constexpr float kLiftScale = 1.15f;

  engine::Ref<engine::Object> shadow;  // follows the held item, a little below it
  engine::Ref<engine::Object> light;   // stands on the slot the item would drop into

  void Update() override;

 private:
  void Lift(GoodsItem* goods);
  engine::Ref<GoodsItem> held_;
};
