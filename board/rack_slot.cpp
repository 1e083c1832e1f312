// Placing goods into a slot, and the slot tap that sends the selected item there.
#include "board/rack_slot.h"

#include "board/goods_item.h"
#include "board/level_controller.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/box_collider_2d.h"
#include "platform/present/sprite_renderer.h"
#include "platform/tween/tween_system.h"

namespace {
constexpr float kDropInFrom = 0.7f;  // local height in the rack's frame, not an offset
constexpr float kDropInTime = 0.5f;
constexpr engine::Color kFrontTint{1, 1, 1, 1};
constexpr engine::Color kBackTint{0.5f, 0.5f, 0.5f, 1};

// Takes the item onto this slot's rack at the slot's place. Any move it was still making (the
// reshuffle's gathering flight) would otherwise pull it away again.
void PlaceAt(GoodsItem& goods, const engine::Object& slotObject) {
  engine::Object& o = goods.object();
  engine::Tweens(o.engine()).Kill(o);
  o.SetParent(slotObject.parent(), true);
  o.SetWorldPosition(slotObject.WorldPosition());
}

void DropIn(GoodsItem& goods, const engine::Object& slotObject) {
  engine::Tweens(goods.engine())
      .MoveLocalY(goods.object(), slotObject.localPosition().y, kDropInTime)
      .SetEase(engine::Ease::OutBounce)
      .From(kDropInFrom);
}

void SetCollider(engine::BoxCollider2D* collider, bool on) {
  if (collider) collider->SetEnabled(on);
}
}  // namespace

engine::BoxCollider2D* RackSlot::collider() const {
  return object().GetComponent<engine::BoxCollider2D>();
}

void RackSlot::SetColliderEnabled(bool on) const {
  SetCollider(collider(), on);
}

void RackSlot::FillSlotF(GoodsItem& goodsItem) {
  goodsItem.object().SetActive(true);
  item = &goodsItem;
  PlaceAt(goodsItem, object());
  goodsItem.slot = this;
  isFilled = true;
  goodsItem.SetHold(GoodsItem::Hold::None);
  if (auto* sprite = goodsItem.rootSprite()) sprite->SetColor(kFrontTint);
  SetCollider(goodsItem.collider(), true);
  SetColliderEnabled(false);
  if (auto* sprite = goodsItem.rootSprite()) sprite->SetSortingLayerName("FrontLayer");
  DropIn(goodsItem, object());
}

void RackSlot::FillSlotB(GoodsItem& goodsItem) {
  // Out of the front row the item cannot be played, so it is no longer the player's selection
  // (a reshuffle can deal the selected item here).
  if (LevelController::slectedItem.get() == &goodsItem) LevelController::slectedItem = nullptr;
  goodsItem.object().SetActive(true);
  item = &goodsItem;
  PlaceAt(goodsItem, object());
  SetCollider(goodsItem.collider(), false);
  goodsItem.slot = this;
  isFilled = true;
  goodsItem.SetHold(GoodsItem::Hold::None);
  if (auto* sprite = goodsItem.rootSprite()) {
    sprite->SetSortingLayerName("BackLayer");
    sprite->SetColor(kBackTint);
  }
  DropIn(goodsItem, object());
}

void RackSlot::OnPointerDown() {
  GoodsItem* selected = LevelController::Selection();
  if (!selected || isFilled) return;
  if (const LevelController* level = LevelController::Instance.get(); level && level->OutOfTime())
    return;
  selected->SetSlot(*this);
  StartRoutine(selected->UpWait());
  LevelController::slectedItem = nullptr;
}
