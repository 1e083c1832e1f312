// Where the live board's goods and slots are on the screen, and telling when it has settled.
#include "app/live_board.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_controller.h"
#include "board/rack_slot.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/box_collider_2d.h"
#include "platform/present/camera.h"
#include "platform/present/input.h"

namespace app {

engine::Vec2 ScreenOf(engine::Engine& engine, const engine::Object& object) {
  const engine::Vec3 world = object.WorldPosition();
  const engine::Camera* camera = engine::Camera::Main(engine);
  if (!camera) return {world.x, world.y};
  const engine::Vec3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

engine::Vec2 PressPointOf(engine::Engine& engine, const GoodsItem& goods) {
  const engine::Vec2 centre = ScreenOf(engine, goods.object());
  const engine::BoxCollider2D* own = goods.collider();
  const engine::Camera* camera = engine::Camera::Main(engine);
  if (!own || !camera) return centre;
  std::vector<engine::BoxCollider2D*> colliders;
  engine.FindObjectsOfType(colliders);
  auto reachable = [&](engine::Vec2 world) {
    for (const engine::BoxCollider2D* c : colliders)
      if (c != own && c->Contains(world)) return false;
    return own->Contains(world);
  };
  const engine::Vec3 origin = goods.object().WorldPosition(), scale = goods.object().WorldScale();
  const engine::Vec2 mid{origin.x + own->offset.x * scale.x, origin.y + own->offset.y * scale.y};
  const engine::Vec2 half{std::fabs(own->size.x * scale.x) / 2,
                          std::fabs(own->size.y * scale.y) / 2};
  // Rings of a grid over the box, nearest the centre first; the box edge itself is left out.
  constexpr int kSteps = 8;
  for (int ring = 0; ring < kSteps; ++ring) {
    for (int i = -ring; i <= ring; ++i) {
      for (int j = -ring; j <= ring; ++j) {
        if (std::max(std::abs(i), std::abs(j)) != ring) continue;
        const engine::Vec2 world{mid.x + half.x * float(i) / kSteps,
                                 mid.y + half.y * float(j) / kSteps};
        if (!reachable(world)) continue;
        const engine::Vec3 s = camera->WorldToScreenPoint({world.x, world.y, origin.z});
        return {s.x, s.y};
      }
    }
  }
  return centre;
}

engine::Vec2 ReleasePointFor(engine::Engine& engine, const GoodsItem& goods, engine::Vec2 pressAt,
                             const RackSlot& target) {
  const engine::Vec2 centre = ScreenOf(engine, goods.object());
  const engine::Vec2 slot = ScreenOf(engine, target.object());
  engine::Vec2 at{slot.x + pressAt.x - centre.x, slot.y + pressAt.y - centre.y};
  // Far past the drag threshold, far inside the snap distance of the item's own slot.
  constexpr float kPutBackNudge = 12;
  if (goods.slot.get() == &target) at.y += kPutBackNudge;
  return at;
}

}  // namespace app
