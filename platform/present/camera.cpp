// The orthographic camera: the logical screen shows 2 x orthographicSize world units of height,
// centred on the camera's position.
#include "platform/present/camera.h"

#include "platform/engine.h"
#include "platform/present/scene_walk.h"

namespace engine {

static_assert(detail::KindOf<Camera>() == ComponentKind::Camera, "listed by its tag");

Camera* Camera::Main(Engine& engine) {
  // The first live camera in tree order.
  Camera* found = nullptr;
  std::size_t foundAt = 0;
  for (Component* c : engine.LiveOfKind(ComponentKind::Camera)) {
    // The list's own order is not relied on: the camera with the smallest tree position wins, and
    // a tie keeps the earlier one.
    const std::size_t at = engine.TreeOrder(c->object());
    if (found && at >= foundAt) continue;
    found = LiveComponent<Camera>(c->object());
    foundAt = at;
  }
  return found;
}

float Camera::PixelsPerUnit() const {
  const float height = float(engine().app().screenHeight);
  // A screen height of 1920 at size 5 gives 192 pixels per unit; a size of zero or less gives 0.
  return orthographicSize > 0 ? height / (2 * orthographicSize) : 0;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const auto& app = engine().app();
  const float ppu = PixelsPerUnit();
  const Vec3 eye = object().WorldPosition();
  // With no usable scale the division below would break down, so every screen point maps to the
  // camera's own x and y.
  if (ppu <= 0) return {eye.x, eye.y, eye.z + screen.z};
  return {eye.x + (screen.x - float(app.screenWidth) / 2) / ppu,
          eye.y + (screen.y - float(app.screenHeight) / 2) / ppu, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const auto& app = engine().app();
  const float ppu = PixelsPerUnit();
  const Vec3 eye = object().WorldPosition();
  // At 0 pixels per unit every point lands on the screen centre.
  return {float(app.screenWidth) / 2 + (world.x - eye.x) * ppu,
          float(app.screenHeight) / 2 + (world.y - eye.y) * ppu, world.z - eye.z};
}

}  // namespace engine
