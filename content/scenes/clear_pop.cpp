// The squash runs through most of the slide, then the goods swell past their size in its last
// moments, so they read as popping when the board removes them.
#include "content/scenes/clear_pop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/goods_item.h"
#include "board/rack_controller.h"
#include "board/rack_slot.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/motion.h"

namespace {
constexpr float kSquashEnd = 0.6f;  // share of the slide spent squashing
constexpr float kSquash = 0.28f;
constexpr float kPop = 1.4f;

float Squash(float age) {
  return std::sin(std::numbers::pi_v<float> * 0.5f *
                  std::clamp(age / (ClearPop::kSlideSeconds * kSquashEnd), 0.0f, 1.0f));
}
float Pop(float age) {
  const float start = ClearPop::kSlideSeconds * kSquashEnd;
  return std::clamp((age - start) / (ClearPop::kSlideSeconds - start), 0.0f, 1.0f);
}
}  // namespace

float ClearPop::SquashX(float age) {
  const float squashed = 1 + kSquash * Squash(age);
  return squashed + (kPop - squashed) * Pop(age);
}

float ClearPop::SquashY(float age) {
  const float squashed = 1 - kSquash * Squash(age);
  return squashed + (kPop - squashed) * Pop(age);
}

void ClearPop::Update() {
  const RackController* r = rack.get();
  if (!r) return;
  const float dt = engine().deltaTime();
  if (r->clearing()) {
    age_ = clearing_ ? age_ + dt : 0;
    clearing_ = true;
    ScaleGoods(SquashX(age_), SquashY(age_));
  } else if (clearing_) {
    clearing_ = false;
    bounce_ = 0;
  }
  engine::Object* o = shelf.get();
  if (!o || bounce_ >= kBounceSeconds) return;
  if (engine::Motion::Reduced()) {  // the shelf stands still
    bounce_ = kBounceSeconds;
    o->SetLocalScale({1, 1, 1});
    return;
  }
  bounce_ = std::min(kBounceSeconds, bounce_ + dt);
  // A damped wobble: down first, as if the weight had just left and the shelf sprang back.
  const float t = bounce_ / kBounceSeconds;
  const float wobble = std::sin(2 * std::numbers::pi_v<float> * 1.5f * t) * (1 - t);
  o->SetLocalScale({1 + 0.03f * wobble, 1 - 0.07f * wobble, 1});
}

void ClearPop::ScaleGoods(float sx, float sy) {
  for (const engine::Ref<RackSlot>& slot : rack->slots)
    if (slot && slot->item) slot->item->object().SetLocalScale({sx, sy, 1});
}
