// A box-shaped press area in the 2D world, centred on its object plus an offset.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

class BoxCollider2D final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::BoxCollider2D;
  Vec2 size{1, 1};  // world units, scaled by the object's world scale
  Vec2 offset;

  // Whether a world point (x, y) lies in the box, edges included.
  bool Contains(Vec2 world) const;
};

}  // namespace engine
