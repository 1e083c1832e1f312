// The drag it shows is a good one where the board has it: the third of a kind onto the free slot
// of a rack whose front row holds the other two. A first start is told by the stored progress,
// and a press in this run ends the hint for every later load.
#include "content/scenes/first_drag_hint.h"

#include <algorithm>
#include <cmath>

#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_controller.h"
#include "board/rack_slot.h"
#include "platform/class_state.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/camera.h"
#include "platform/present/input.h"
#include "progress/player_pref_controller.h"

namespace {
bool pressedThisRun = false;
const bool kRegistered = engine::ClassState::Register([] { pressedThisRun = false; });

engine::Vec2 OnScreen(engine::Engine& e, const engine::Object& o) {
  const engine::Camera* camera = engine::Camera::Main(e);
  if (!camera) return {};
  const engine::Vec3 at = camera->WorldToScreenPoint(o.WorldPosition());
  return {at.x, at.y};
}

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
}  // namespace

bool FirstDragHint::Wanted() {
  return !pressedThisRun && PlayerPrefController::CurrentLevel() == 0 &&
         PlayerPrefController::GetLevel() == 0;
}

void FirstDragHint::Start() {
  (void)kRegistered;
  done_ = !Wanted();
  if (engine::Object* o = hand.get()) o->SetActive(false);
}

void FirstDragHint::Update() {
  engine::Object* o = hand.get();
  if (!o || done_) return;
  if (engine().Get<engine::Input>().pointerHeld()) {
    pressedThisRun = true;
    done_ = true;
    showing_ = false;
    o->SetActive(false);
    return;
  }
  age_ += engine().deltaTime();
  if (!showing_) {
    if (age_ < kFirstShowAt || !FindDrag()) return;
    showing_ = true;
    age_ = 0;
    o->SetActive(true);
  }
  // Come in over the item, press, carry it across, let go, fade away, and again.
  const float t = std::fmod(age_, kLoopSeconds);
  const float carry = Smooth((t - 0.45f) / 1.0f);
  const engine::Vec2 at{from_.x + (to_.x - from_.x) * carry, from_.y + (to_.y - from_.y) * carry};
  const bool pressed = t > 0.3f && t < 1.55f;
  const float s = pressed ? 0.88f : 1;
  o->SetLocalPosition({at.x, at.y - (pressed ? 0 : 14), 0});
  o->SetLocalScale({s, s, 1});
  if (t < 0.02f) FindDrag();  // the board may have moved on since the last round
}

bool FirstDragHint::FindDrag() {
  const LevelController* board = LevelController::Instance.get();
  if (!board) return false;
  auto rackOf = [](const GoodsItem& item) -> const RackController* {
    return item.slot ? item.slot->controller.get() : nullptr;
  };
  const GoodsItem* from = nullptr;
  const RackSlot* to = nullptr;
  for (const auto& rack : board->rackControllers) {
    if (!rack) continue;
    const RackSlot* empty = nullptr;
    const GoodsItem* first = nullptr;
    int same = 0;
    for (const auto& slot : rack->slots) {
      if (!slot) continue;
      if (!slot->item) {
        empty = slot.get();
      } else if (!first || slot->item->value == first->value) {
        if (!first) first = slot->item.get();
        ++same;
      }
    }
    if (!to) to = empty;  // any free slot, if no better drag turns up
    if (!empty || !first || same < 2) continue;
    for (const auto& other : board->frontSlots)
      if (other && other->item && other->item->value == first->value &&
          rackOf(*other->item) != rack.get()) {
        from = other->item.get();
        to = empty;
        break;
      }
    if (from) break;
  }
  if (!from && to)
    for (const auto& slot : board->frontSlots)
      if (slot && slot->item && rackOf(*slot->item) != to->controller.get()) {
        from = slot->item.get();
        break;
      }
  if (!from || !to) return false;
  from_ = OnScreen(engine(), from->object());
  to_ = OnScreen(engine(), to->object());
  return true;
}
