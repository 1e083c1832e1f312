// The watch reads the board the way the board's own rules leave it; it changes nothing.
#include "content/assist/board_watch.h"

#include <cmath>

#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_controller.h"
#include "board/rack_slot.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/box_collider_2d.h"
#include "platform/present/input.h"

namespace assist {
namespace {

// World units: closer than this to its slot, an item has landed.
constexpr float kRestDistance = 1e-3f;

// A tapped item put down again rests at its put-down height on its slot's rack.
bool PutDown(const GoodsItem& g, const RackSlot& s) {
  const engine::Object& item = g.object();
  // The shared parent is tested first because the height is local: it only compares with the
  // put-down height when measured from the slot's own rack.
  return item.parent() == s.object().parent() &&
         std::fabs(item.localPosition().y - GoodsItem::kDeselectedHeight) < kRestDistance;
}

// An empty or null slot counts as at rest. Held and dragged items fail before any distance is
// measured, even the lifted one. The lifted item is then tested on x alone, since its height is
// off the slot by design; depth is not tested for either.
bool SlotAtRest(const engine::Ref<RackSlot>& slot, const GoodsItem* lifted) {
  const RackSlot* s = slot.get();
  const GoodsItem* g = s ? s->item.get() : nullptr;
  if (!g) return true;
  if (g->held() || g->isDragging) return false;
  const engine::Vec3 d = g->object().WorldPosition() - s->object().WorldPosition();
  if (g == lifted) return std::fabs(d.x) < kRestDistance;
  return std::fabs(d.x) < kRestDistance && (std::fabs(d.y) < kRestDistance || PutDown(*g, *s));
}

// Each step depends on the hash so far, so the same items in another order give another print. The
// added constant makes a zero count as well: an empty slot still moves the hash on.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

bool ColliderOn(const RackSlot& slot) {
  const engine::BoxCollider2D* c = slot.collider();
  return c && c->enabled();
}

// A null slot still gets a place, so index i means the same position in two pictures of one board.
void AddRow(RestPicture& picture, const std::vector<engine::Ref<RackSlot>>& slots) {
  for (const auto& s : slots) {
    RestPicture::Place place;
    place.slot = s;
    if (const RackSlot* slot = s.get()) {
      place.item = slot->item;
      if (const GoodsItem* g = slot->item.get()) place.itemPrevious = g->previousSlot;
      place.colliderOn = ColliderOn(*slot);
    }
    picture.places.push_back(place);
  }
}

}  // namespace

RackSlot* FrontSlot(const LevelController& level, int rack, int slot) {
  if (rack < 0 || rack >= static_cast<int>(level.rackControllers.size())) return nullptr;
  const RackController* r = level.rackControllers[rack].get();
  if (!r || slot < 0 || slot >= static_cast<int>(r->slots.size())) return nullptr;
  return r->slots[slot].get();
}

bool BoardAtRest(engine::Engine& engine, const LevelController& level, bool selectionLifted) {
  if (level.reshuffling() || level.findingMatch) return false;
  if (engine.Get<engine::Input>().pointerHeld()) return false;
  // Stays null unless the caller allows a lifted selection; no item then matches it, and a lifted
  // one must pass the full distance test.
  const GoodsItem* lifted = selectionLifted ? LevelController::Selection() : nullptr;
  for (const auto& ref : level.rackControllers) {
    const RackController* r = ref.get();
    if (!r) continue;
    if (r->clearing()) return false;
    for (const auto& s : r->slots)
      if (!SlotAtRest(s, lifted)) return false;
    for (const auto& s : r->slotsBack)
      if (!SlotAtRest(s, lifted)) return false;
  }
  return true;
}

// Items enter by address, so a print means something only within one run and must not be stored.
// The queue position is mixed in per rack, so a rack that advances changes the print even if its
// slots look alike.
std::uint64_t BoardPrint(const LevelController& level) {
  std::uint64_t h = level.winStarted() ? 1 : 0;
  for (const auto& ref : level.rackControllers) {
    const RackController* r = ref.get();
    if (!r) continue;
    h = Mix(h, static_cast<std::uint64_t>(r->rackSlotsNum));
    for (const auto* row : {&r->slots, &r->slotsBack})
      for (const auto& s : *row)
        h = Mix(h, reinterpret_cast<std::uintptr_t>(s ? s->item.get() : nullptr));
  }
  return Mix(h, level.goodsItems.size());
}

RestPicture TakePicture(const LevelController& level) {
  RestPicture picture;
  for (const auto& ref : level.rackControllers)
    if (const RackController* r = ref.get()) AddRow(picture, r->slots);
  // Taken between the two passes, this marks where front places end; FindPlainMove uses it to turn
  // down moves that touch a back row.
  picture.frontPlaces = picture.places.size();
  for (const auto& ref : level.rackControllers)
    if (const RackController* r = ref.get()) AddRow(picture, r->slotsBack);
  for (const auto& ref : level.rackControllers)
    if (const RackController* r = ref.get()) picture.queueCursors.push_back(r->rackSlotsNum);
  for (const auto& g : level.goodsItems) picture.goods += g ? 1 : 0;
  return picture;
}

// Compares the pictures place by place and accepts exactly one emptied and one filled front place
// holding the same item. From A, empty, B to empty, A, B gives a move of A from place 0 to place
// 1. Two equal pictures give none, as both counts stay 0.
std::optional<PlainMove> FindPlainMove(const RestPicture& before, const RestPicture& after) {
  if (before.places.size() != after.places.size() || before.queueCursors != after.queueCursors ||
      before.goods != after.goods)
    return std::nullopt;
  int emptiedCount = 0, filledCount = 0;
  std::size_t emptied = 0, filled = 0;
  for (std::size_t i = 0; i < before.places.size(); ++i) {
    const auto& b = before.places[i];
    const auto& a = after.places[i];
    if (b.slot != a.slot.get()) return std::nullopt;
    if (b.item == a.item.get()) continue;
    if (b.item && !a.item) {
      emptied = i;
      ++emptiedCount;
    } else if (!b.item && a.item) {
      filled = i;
      ++filledCount;
    } else {
      // One item replaced by another in the same slot is no plain move.
      return std::nullopt;
    }
  }
  if (emptiedCount != 1 || filledCount != 1 || emptied >= before.frontPlaces || filled >= before.frontPlaces)
    return std::nullopt;
  const auto& from = before.places[emptied];
  const auto& to = after.places[filled];
  if (from.item != to.item.get() || !from.item) return std::nullopt;
  PlainMove move;
  move.item = from.item;
  move.from = from.slot;
  move.to = to.slot;
  move.fromColliderOn = from.colliderOn;
  // Both collider states and the previous slot come from the earlier picture, because
  // BoardAssist::DoUndo puts them back as they stood before the move.
  move.toColliderOn = before.places[filled].colliderOn;
  move.previousSlot = from.itemPrevious;
  return move;
}

}  // namespace assist
