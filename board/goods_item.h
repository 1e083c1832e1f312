// One goods item: its kind, and how the player presses, drags, taps and drops it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/present/pointer_handler.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

class RackSlot;

class GoodsItem : public engine::Component, public engine::PointerHandler {
 public:
  std::int32_t value = 0;      // the kind: goods match when their values are equal
  float snapTh = 1;            // world units
  float dragThreshold = 0.1f;  // screen pixels
  bool isDragging = false;
  engine::Vec3 offset;
  std::vector<engine::Ref<RackSlot>> snapTargets;
  engine::Ref<RackSlot> slot;
  engine::Vec3 dragStartPosition;
  engine::Ref<RackSlot> previousSlot;
  static bool firstClick;
  // Local height in the rack's frame where a tapped item is put down again: it stays there,
  // a little above its slot, until it next moves.
  static constexpr float kDeselectedHeight = 0.04f;

  // Why the board is holding an item out of play for a moment. A held item takes no presses,
  // slot taps, drops, clears or find-matches, so no two board actions work on it at once.
  enum class Hold : std::uint8_t {
    None,
    Gathered,  // collected by a reshuffle; free again when it is dealt
    Leaving,   // sliding out in a rack clear or flying in a find-match; destroyed at the end
  };
  Hold hold() const { return hold_; }
  bool held() const { return hold_ != Hold::None; }
  // Holding also ends a drag, so the item stops following the pointer.
  void SetHold(Hold hold);
  // Dropped into a slot and still on its way there: its landing checks the racks.
  bool landing() const { return landing_; }

  void Awake() override;
  void OnPointerDown() override;
  void Update() override;
  void OnPointerUp() override;

  void Click();
  void SnapToNearestObject();
  // The slot a drop here would go into: the single nearest of `snapTargets`, if it is within
  // `snapTh` and free; none when the item would fly back to its own slot.
  RackSlot* SnapTarget() const;
  void SetSlot(RackSlot& nearestObject);
  // Into `slot` as it stood before the last move (undo): the same move to it, but no landing,
  // so no rack check is waited for.
  void ReturnToSlot(RackSlot& slot);
  void SetLayer(std::string_view layer);
  engine::Routine UpWait();

  engine::SpriteRenderer* rootSprite() const;
  engine::BoxCollider2D* collider() const;

 private:
  engine::Vec3 PointerWorldPosition() const;
  void ReturnToSlotColumn();
  Hold hold_ = Hold::None;
  bool landing_ = false;
};
