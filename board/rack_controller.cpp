// Dealing a rack's rows, clearing a full front row of one kind, and bringing the back row
// forward when the front row is empty.
#include "board/rack_controller.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "board/board_sound.h"
#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_slot.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/animator.h"
#include "platform/present/box_collider_2d.h"
#include "platform/present/sprite_renderer.h"
#include "platform/tween/tween_system.h"

namespace {
constexpr float kClearSlideTime = 0.3f;
constexpr float kMoveForwardTime = 0.5f;
constexpr int kCelebratedSlot = 1;  // the praise and the star appear at the second slot

GoodsItem* ItemIn(const engine::Ref<RackSlot>& slot) {
  return slot ? slot->item.get() : nullptr;
}
}  // namespace

void RackController::Start() {
  for (auto& s : slots)
    if (s) s->controller = this;
  for (auto& s : slotsBack)
    if (s) s->controller = this;
}

// ---------------------------------------------------------------- the deal

void RackController::SetRack() {
  LevelController* level = LevelController::Instance.get();
  if (!level) return;
  const auto& goods = level->goodsItems;
  const int rows = std::min<int>(layout.size, static_cast<int>(layout.rows.size()));
  for (int i = 0; i < rows; ++i) {
    RackSlotsItems dealt;
    for (bool cell : layout.rows[i].row) {
      if (cell && LevelController::num < static_cast<int>(goods.size()))
        dealt.goodsItems.push_back(goods[LevelController::num++]);
      else
        dealt.goodsItems.emplace_back();
    }
    items.push_back(std::move(dealt));
  }
  FillSlots();
}

void RackController::FillSlots() {
  auto fillRow = [this](const std::vector<engine::Ref<RackSlot>>& row, bool front) {
    const auto& dealt = items[rackSlotsNum].goodsItems;
    for (std::size_t i = 0; i < row.size() && i < dealt.size(); ++i) {
      GoodsItem* goods = dealt[i].get();
      if (!goods || !row[i]) continue;
      if (front)
        row[i]->FillSlotF(*goods);
      else
        row[i]->FillSlotB(*goods);
    }
    ++rackSlotsNum;
  };
  if (rackSlotsNum < static_cast<int>(items.size())) fillRow(slots, true);
  if (rackSlotsNum < static_cast<int>(items.size())) fillRow(slotsBack, false);
}

// ---------------------------------------------------------------- checks

bool RackController::CheckRackFilled() {
  if (FrontRowMatches()) StartClear();
  if (FrontRowEmpty()) return SwapBackSlot();
  return false;
}

bool RackController::FrontRowMatches() const {
  if (slots.empty()) return false;
  const GoodsItem* first = ItemIn(slots[0]);
  if (!first) return false;
  for (const auto& s : slots) {
    const GoodsItem* g = ItemIn(s);
    if (!s || !s->isFilled || !g || g->value != first->value) return false;
  }
  return true;
}

bool RackController::FinishesByItself() const {
  for (const auto& b : slotsBack)
    if (ItemIn(b)) return false;
  for (auto row = static_cast<std::size_t>(std::max(rackSlotsNum, 0)); row < items.size(); ++row)
    for (const auto& g : items[row].goodsItems)
      if (g) return false;
  if (clearing_ || FrontRowEmpty()) return true;
  // A full row of one kind clears when its last item lands; a row dealt that way waits for a
  // move like any other.
  if (!FrontRowMatches()) return false;
  for (const auto& s : slots)
    if (const GoodsItem* g = ItemIn(s); g && g->landing()) return true;
  return false;
}

bool RackController::FrontRowEmpty() const {
  for (const auto& s : slots)
    if (s && s->isFilled) return false;
  return true;
}

// ---------------------------------------------------------------- the clear

void RackController::StartClear() {
  // A row already sliding out, or holding goods that a booster has taken, is not cleared
  // again: each item is cleared once.
  if (clearing_) return;
  for (const auto& s : slots)
    if (ItemIn(s)->held()) return;
  clearing_ = true;
  clearingItems_.clear();
  auto& tweens = engine::Tweens(engine());
  engine::Sequence slide = tweens.Sequence();
  for (const auto& s : slots) {
    GoodsItem* g = ItemIn(s);
    g->SetHold(GoodsItem::Hold::Leaving);
    clearingItems_.emplace_back(g);
    tweens.Kill(g->object());
    engine::Tween move =
        tweens.MoveLocalX(g->object(), 0, kClearSlideTime).SetEase(engine::Ease::Linear);
    if (clearingItems_.size() == 1)
      slide.Append(move);
    else
      slide.Join(move);
    // A row that clears while it is still coming forward (or dropping in) finishes that move
    // on the way out, so it slides out of the front row, not the back row's height.
    const float frontY = s->object().localPosition().y;
    if (g->object().localPosition().y > frontY)
      slide.Join(
          tweens.MoveLocalY(g->object(), frontY, kClearSlideTime).SetEase(engine::Ease::Linear));
  }
  slide.SetLink(*this).OnComplete([this] { FinishClear(); });
}

void RackController::FinishClear() {
  clearing_ = false;
  LevelController* level = LevelController::Instance.get();
  BoardHost* host = level ? level->gameController.get() : nullptr;
  for (std::size_t i = 0; i < slots.size() && i < clearingItems_.size(); ++i) {
    GoodsItem* g = clearingItems_[i].get();
    RackSlot* s = slots[i].get();
    if (!g) continue;
    if (level) level->Remove(*g);
    if (static_cast<int>(i) == kCelebratedSlot) {
      const engine::Vec3 at = g->object().WorldPosition();
      if (level) level->PlayStarParticle(at);
      if (host && host->animator) host->animator->object().SetWorldPosition(at);
      PlayClearSfx();
      if (host) host->RandomizeWordAndAnimation();
    }
    engine().Destroy(g->object());
    // A reshuffle may have emptied the slot meanwhile; it never holds another item here.
    if (s && (!s->item || s->item.get() == g)) {
      s->item = nullptr;
      s->isFilled = false;
      s->SetColliderEnabled(true);
    }
  }
  clearingItems_.clear();
  SwapBackSlot();
  if (level) level->CheckLevelComplete();
}

// ---------------------------------------------------------------- back row forward

bool RackController::SwapBackSlot() {
  bool anyBack = false;
  for (const auto& b : slotsBack) anyBack = anyBack || ItemIn(b);
  if (!anyBack) return true;

  auto& tweens = engine::Tweens(engine());
  for (std::size_t i = 0; i < slotsBack.size() && i < slots.size(); ++i) {
    RackSlot* back = slotsBack[i].get();
    RackSlot* front = slots[i].get();
    if (!front) continue;
    GoodsItem* g = back ? back->item.get() : nullptr;
    if (!g) {
      front->SetColliderEnabled(true);
      continue;
    }
    front->item = g;
    g->slot = front;
    back->item = nullptr;
    back->isFilled = false;
    front->isFilled = true;
    if (auto* sprite = g->rootSprite()) {
      sprite->SetColor({1, 1, 1, 1});
      sprite->SetSortingLayerName("FrontLayer");
    }
    if (auto* c = g->collider()) c->SetEnabled(true);
    front->SetColliderEnabled(false);
    tweens.Kill(g->object());
    tweens.MoveLocal(g->object(), front->object().localPosition(), kMoveForwardTime);
  }

  if (rackSlotsNum >= static_cast<int>(items.size())) return false;
  const auto& next = items[rackSlotsNum].goodsItems;
  for (std::size_t i = 0; i < slotsBack.size() && i < next.size(); ++i)
    if (GoodsItem* g = next[i].get(); g && slotsBack[i]) slotsBack[i]->FillSlotB(*g);
  ++rackSlotsNum;
  return false;
}
