// The orthographic camera that maps the 2D world onto the logical screen.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

class Engine;

class Camera final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Camera;
  float orthographicSize = 5;  // half the visible height, in world units
  Color background{0, 0, 0, 1};

  // The first live camera in tree order, or nullptr.
  static Camera* Main(Engine& engine);

  // screen.z is the depth: the distance along z in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // The result's z is the depth of the point in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // Screen pixels per world unit.
  float PixelsPerUnit() const;
};

}  // namespace engine
