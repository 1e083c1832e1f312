// Watching the live board from beside it: when it has come to rest, a cheap print of what
// stands where, and the one plain move that leads from one rest to the next.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ref.h"

namespace engine {
class Engine;
}

class GoodsItem;
class LevelController;
class RackSlot;

namespace assist {

// Front slot `slot` of rack `rack`, counting from 0 in rack order; null when there is none.
RackSlot* FrontSlot(const LevelController& level, int rack, int slot);

// No rack is clearing, no booster is at work, no goods item is held out of play or still
// moving to its slot, and the pointer is up. A selected item lifted off its slot counts as at
// rest when `selectionLifted` says so (it stays lifted until the player taps again).
bool BoardAtRest(engine::Engine& engine, const LevelController& level,
                 bool selectionLifted = false);

// Which item stands in which slot, every rack's place in its queue and the win: equal prints,
// same board. Reads without allocating, so it can run every frame.
std::uint64_t BoardPrint(const LevelController& level);

// What stands in every front and back slot at one rest.
struct RestPicture {
  struct Place {
    engine::Ref<RackSlot> slot;
    engine::Ref<GoodsItem> item;
    engine::Ref<RackSlot> itemPrevious;  // the item's previousSlot
    bool colliderOn = false;
  };
  std::vector<Place> places;  // front rows first, in rack and slot order; then back rows
  std::size_t frontPlaces = 0;
  std::vector<int> queueCursors;  // each rack's rackSlotsNum
  int goods = 0;                  // goods still in play
};
RestPicture TakePicture(const LevelController& level);

// One item carried from one front slot to another, and nothing else changed on the way.
struct PlainMove {
  engine::Ref<GoodsItem> item;
  engine::Ref<RackSlot> from, to;
  bool fromColliderOn = false;  // the slot it left, before the move
  bool toColliderOn = false;    // the slot it entered, before the move
  engine::Ref<RackSlot> previousSlot;  // the item's own note of the slot it last left
};
// The plain move from `before` to `after`; none when anything else changed (a clear, a back
// row coming forward, a booster) or more than one item moved.
std::optional<PlainMove> FindPlainMove(const RestPicture& before, const RestPicture& after);

}  // namespace assist
