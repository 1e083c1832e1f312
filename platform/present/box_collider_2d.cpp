// Box colliders: the press test in world units.
#include "platform/present/box_collider_2d.h"

#include <cmath>

#include "platform/object.h"

namespace engine {

bool BoxCollider2D::Contains(Vec2 world) const {
  const Vec3 scale = object().WorldScale();
  const Vec3 origin = object().WorldPosition();
  const float cx = origin.x + offset.x * scale.x;
  const float cy = origin.y + offset.y * scale.y;
  // The absolute value keeps a mirrored object pressable: size 2 at scale -1.5 gives a half-width
  // of 1.5, where a negative one would reject every point.
  const float hw = std::fabs(size.x * scale.x) / 2;
  const float hh = std::fabs(size.y * scale.y) / 2;
  return std::fabs(world.x - cx) <= hw && std::fabs(world.y - cy) <= hh;
}

}  // namespace engine
