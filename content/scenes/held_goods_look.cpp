// The lift is drawn only: the item's slot, collider and moves stay the board's.
#include "content/scenes/held_goods_look.h"

#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_slot.h"
#include "platform/object.h"

namespace {
// Below and a little to the side: the item floats above the board.
constexpr engine::Vec3 kShadowOffset{0.12f, -0.34f, 0};

GoodsItem* Dragged() {
  const LevelController* level = LevelController::Instance.get();
  if (!level) return nullptr;
  for (const auto& g : level->goodsItems)
    if (g && g->isDragging) return g.get();
  return nullptr;
}
}  // namespace

void HeldGoodsLook::Lift(GoodsItem* goods) {
  if (held_.get() == goods) return;
  if (GoodsItem* dropped = held_.get()) dropped->object().SetLocalScale({1, 1, 1});
  held_ = goods;
  if (goods) goods->object().SetLocalScale({kLiftScale, kLiftScale, 1});
}

void HeldGoodsLook::Update() {
  GoodsItem* goods = Dragged();
  Lift(goods);
  RackSlot* target = goods ? goods->SnapTarget() : nullptr;
  if (engine::Object* s = shadow.get()) {
    s->SetActive(goods != nullptr);
    if (goods) s->SetWorldPosition(goods->object().WorldPosition() + kShadowOffset);
  }
  if (engine::Object* l = light.get()) {
    l->SetActive(target != nullptr);
    if (target) l->SetWorldPosition(target->object().WorldPosition());
  }
}
