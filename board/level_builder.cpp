// Level object trees built from level descriptions.
#include "board/level_builder.h"

#include "board/level_controller.h"
#include "board/rack_controller.h"
#include "board/rack_slot.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/box_collider_2d.h"

namespace {

// Makes one slot under the rack, at a position in the rack's own frame. The collider width is the
// slot spacing, so neighbouring colliders in a row meet without overlapping.
RackSlot& MakeSlot(engine::Engine& engine, engine::Object& rack, std::string name,
                   engine::Vec3 local, float width, bool colliderOn) {
  engine::Object& o = engine.CreateObject(std::move(name), &rack);
  o.SetLocalPosition(local);
  auto& collider = o.AddComponent<engine::BoxCollider2D>();
  collider.size = {width, 1};
  // A back slot never takes a press; its collider stays off so it cannot shadow the front row.
  collider.SetEnabled(colliderOn);
  return o.AddComponent<RackSlot>();
}

BuiltRack MakeRack(engine::Engine& engine, engine::Object& level, const RackDesc& desc, int index) {
  engine::Object& o = engine.CreateObject("Rack " + std::to_string(index), &level);
  o.SetLocalPosition({desc.position.x, desc.position.y, 0});
  auto& rack = o.AddComponent<RackController>();
  rack.layout = desc.layout;
  // The slots sit evenly about the rack's centre line, where a clear gathers its goods.
  const float middle = float(desc.slots - 1) / 2;
  // Three slots spaced 2 apart give middle 1 and x of -2, 0 and 2; four give middle 1.5 and -3,
  // -1, 1 and 3.
  auto x = [&](int i) { return (float(i) - middle) * desc.slotSpacing; };
  BuiltRack built{&rack, {}, {}};
  for (int i = 0; i < desc.slots; ++i) {
    RackSlot& slot =
        MakeSlot(engine, o, "Slot " + std::to_string(i), {x(i), 0, 0}, desc.slotSpacing, true);
    rack.slots.emplace_back(slot);
    built.front.push_back(&slot);
  }
  // Back slot i reuses x(i), so it shares a column with front slot i. The counts must match too,
  // or LevelController::AuthoringErrors refuses the level.
  for (int i = 0; i < desc.slots; ++i) {
    RackSlot& slot = MakeSlot(engine, o, "Back " + std::to_string(i), {x(i), kBackRowHeight, 0},
                              desc.slotSpacing, false);
    rack.slotsBack.emplace_back(slot);
    built.back.push_back(&slot);
  }
  return built;
}

}  // namespace

BuiltLevel BuildLevel(engine::Engine& engine, const LevelDesc& desc, std::string name,
                      engine::Object* parent) {
  engine::Object& level = engine.CreateObject(std::move(name), parent);
  // Comes before the controller is added, because its Awake collects the racks, counts the layout
  // cells and deals, which needs the whole tree and gameController in place.
  level.SetActive(false);
  auto& controller = level.AddComponent<LevelController>();
  controller.totalItems = desc.totalItems;
  controller.levelTime = desc.levelTime;
  controller.shuffleLayout = desc.shuffleLayout;
  BuiltLevel built{&level, &controller, {}};
  for (std::size_t r = 0; r < desc.racks.size(); ++r) {
    // One entry per rack, in rack order. Deal copies this list over each rack's own layout, after
    // Awake has possibly shuffled it.
    controller.layout.push_back(desc.racks[r].layout);
    built.racks.push_back(MakeRack(engine, level, desc.racks[r], static_cast<int>(r)));
  }
  return built;
}

engine::Object& BuildLevelObject(engine::Engine& engine, const LevelDesc& desc, std::string name,
                                 engine::Object* parent) {
  // Only the BuiltLevel record is temporary; the object it points to was created through the
  // engine, so the reference stays usable.
  return *BuildLevel(engine, desc, std::move(name), parent).object;
}
