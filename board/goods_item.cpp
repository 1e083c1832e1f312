// Pressing, dragging, tapping and dropping one goods item.
#include "board/goods_item.h"

#include <string>

#include "audio/sound_manager.h"
#include "board/board_sound.h"
#include "board/level_controller.h"
#include "board/rack_controller.h"
#include "board/rack_slot.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/present/box_collider_2d.h"
#include "platform/present/camera.h"
#include "platform/present/input.h"
#include "platform/present/sprite_renderer.h"
#include "platform/tween/tween_system.h"

bool GoodsItem::firstClick = false;

namespace {
constexpr float kSlotMoveTime = 0.5f;
constexpr float kTapMoveTime = 0.3f;
constexpr float kFirstSelectionHeight = -0.4f;
constexpr float kPassedSelectionHeight = -0.1f;
}  // namespace

void GoodsItem::SetHold(Hold hold) {
  hold_ = hold;
  if (hold != Hold::None) isDragging = false;
}

engine::SpriteRenderer* GoodsItem::rootSprite() const {
  return object().GetComponent<engine::SpriteRenderer>();
}

engine::BoxCollider2D* GoodsItem::collider() const {
  return object().GetComponent<engine::BoxCollider2D>();
}

void GoodsItem::Awake() {
  if (LevelController::Instance) snapTargets = LevelController::Instance->frontSlots;
  firstClick = false;
}

// ---------------------------------------------------------------- press, follow, release

namespace {
bool BoardOutOfTime() {
  const LevelController* level = LevelController::Instance.get();
  return level && level->OutOfTime();
}
}  // namespace

void GoodsItem::OnPointerDown() {
  if (held() || BoardOutOfTime()) return;
  SetLayer("Draging");
  if (!firstClick) {
    if (auto* level = LevelController::Instance.get(); level && level->gameController)
      level->gameController->StartTimer();
    firstClick = true;
  }
  isDragging = true;
  // The item is in the player's hand now: whatever move it was making gives way.
  engine::Tweens(engine()).Kill(object());
  PlayBoardSfx(&SoundManager::pick);
  const engine::Vec2 pointer = engine().Get<engine::Input>().pointerPosition();
  dragStartPosition = {pointer.x, pointer.y, 0};
  offset = object().WorldPosition() - PointerWorldPosition();
}

void GoodsItem::Update() {
  if (!isDragging) return;
  object().SetWorldPosition(PointerWorldPosition() + offset);
}

void GoodsItem::OnPointerUp() {
  // A drag the board ended (a clear or a booster took the item) is not dropped anywhere.
  if (!isDragging) return;
  isDragging = false;
  // Held as the countdown ran out: it goes back to its slot, and nothing is dropped.
  if (BoardOutOfTime()) {
    if (RackSlot* own = slot.get())
      engine::Tweens(engine()).MoveLocal(object(), own->object().localPosition(), kSlotMoveTime);
    SetLayer("FrontLayer");
    return;
  }
  const engine::Vec2 pointer = engine().Get<engine::Input>().pointerPosition();
  const float d = engine::Distance(dragStartPosition, {pointer.x, pointer.y, 0});
  if (d < dragThreshold) {
    Click();
    ReturnToSlotColumn();
    return;
  }
  SnapToNearestObject();
  StartRoutine(UpWait());
}

engine::Vec3 GoodsItem::PointerWorldPosition() const {
  const engine::Vec3 here = object().WorldPosition();
  engine::Camera* camera = engine::Camera::Main(engine());
  if (!camera) return here;  // no camera: nothing to follow, so the item stays put
  const engine::Vec2 pointer = engine().Get<engine::Input>().pointerPosition();
  const float depth = here.z - camera->object().WorldPosition().z;
  return camera->ScreenToWorldPoint({pointer.x, pointer.y, depth});
}

// ---------------------------------------------------------------- tap

void GoodsItem::Click() {
  auto& tweens = engine::Tweens(engine());
  if (GoodsItem* selected = LevelController::Selection()) {
    tweens.MoveLocalY(selected->object(), kDeselectedHeight, kTapMoveTime);
    if (selected == this) {
      LevelController::slectedItem = nullptr;
      return;
    }
    LevelController::slectedItem = this;
    tweens.MoveLocalY(object(), kPassedSelectionHeight, kTapMoveTime);
    return;
  }
  LevelController::slectedItem = this;
  tweens.MoveLocalY(object(), kFirstSelectionHeight, kTapMoveTime);
}

// The press stopped whatever move the item was making (into a slot, back to one, forward from
// the back row), and a tap only sets its height: it still has to reach its slot's column, or it
// would hover between racks over a slot that looks empty but is taken.
void GoodsItem::ReturnToSlotColumn() {
  const RackSlot* own = slot.get();
  if (!own) return;
  const engine::Vec3 at = object().localPosition(), to = own->object().localPosition();
  if (at.x == to.x) return;
  engine::Tweens(engine()).MoveLocalX(object(), to.x, kTapMoveTime);
}

// ---------------------------------------------------------------- drop

RackSlot* GoodsItem::SnapTarget() const {
  const engine::Vec3 here = object().WorldPosition();
  RackSlot* nearest = nullptr;
  float nearestDistance = 0;
  for (const auto& target : snapTargets) {
    RackSlot* s = target.get();
    if (!s) continue;
    const float d = engine::Distance(s->object().WorldPosition(), here);
    if (!nearest || d < nearestDistance) {
      nearest = s;
      nearestDistance = d;
    }
  }
  return nearest && nearestDistance <= snapTh && !nearest->isFilled ? nearest : nullptr;
}

void GoodsItem::SnapToNearestObject() {
  if (RackSlot* target = SnapTarget()) {
    SetSlot(*target);
    return;
  }
  if (RackSlot* own = slot.get())
    engine::Tweens(engine()).MoveLocal(object(), own->object().localPosition(), kSlotMoveTime);
}

void GoodsItem::SetSlot(RackSlot& nearestObject) {
  if (RackSlot* old = slot.get()) {
    old->isFilled = false;
    old->SetColliderEnabled(true);
    old->item = nullptr;
    previousSlot = old;
  }
  slot = &nearestObject;
  landing_ = true;
  nearestObject.isFilled = true;
  engine::Log::Info(nearestObject.object().name() + " (RackSlot)");
  nearestObject.SetColliderEnabled(false);
  nearestObject.item = this;
  object().SetParent(nearestObject.object().parent(), true);
  auto& tweens = engine::Tweens(engine());
  tweens.Kill(object());
  tweens.MoveLocal(object(), nearestObject.object().localPosition(), kSlotMoveTime);
}

void GoodsItem::ReturnToSlot(RackSlot& slot) {
  SetSlot(slot);
  landing_ = false;
}

void GoodsItem::SetLayer(std::string_view layer) {
  // Kept between calls so a press does not allocate.
  static std::vector<engine::SpriteRenderer*> sprites;
  sprites.clear();
  object().GetComponentsInChildren(sprites);
  for (engine::SpriteRenderer* sprite : sprites)
    if (sprite->IsActiveAndEnabled()) sprite->SetSortingLayerName(layer);
}

engine::Routine GoodsItem::UpWait() {
  // The routine may belong to a slot (a slot tap), so this item can be gone when it wakes.
  const engine::Ref<GoodsItem> self(this);
  co_await engine::WaitForSeconds{kSlotMoveTime};
  if (!self) co_return;
  self->landing_ = false;
  if (self->held()) co_return;
  self->SetLayer("FrontLayer");
  PlayBoardSfx(&SoundManager::drop);
  // Each check may clear goods, so every reference is read again after the one before.
  if (RackSlot* s = self->slot.get(); s && s->controller) s->controller->CheckRackFilled();
  if (!self) co_return;
  if (RackSlot* p = self->previousSlot.get(); p && p->controller) p->controller->CheckRackFilled();
}
