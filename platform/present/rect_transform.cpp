// Interface boxes: the object's world position is the pivot's place in screen pixels.
#include "platform/present/rect_transform.h"

#include <cmath>

#include "platform/object.h"

namespace engine {

ScreenRect RectTransform::ScreenRect() const {
  const Vec3 at = object().WorldPosition();
  const Vec3 scale = object().WorldScale();
  const float w = std::fabs(size.x * scale.x);
  const float h = std::fabs(size.y * scale.y);
  return {at.x - pivot.x * w, at.y - pivot.y * h, w, h};
}

bool RectTransform::Contains(Vec2 screen) const {
  const engine::ScreenRect r = ScreenRect();
  return r.w > 0 && r.h > 0 && screen.x >= r.x && screen.x <= r.x + r.w && screen.y >= r.y &&
         screen.y <= r.y + r.h;
}

}  // namespace engine
