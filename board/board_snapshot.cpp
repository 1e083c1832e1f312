// Reading the live board into the solver's model.
#include "board/board_snapshot.h"

#include <algorithm>
#include <vector>

#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_controller.h"
#include "board/rack_slot.h"

namespace {

solver::Cell CellOf(const engine::Ref<GoodsItem>& goods, KindMap& kinds) {
  return goods ? kinds.KindOf(goods->value) : solver::kEmpty;
}

// A null or empty slot still adds a cell, so a cell's index in the row is its slot's index.
solver::Row ReadRow(const std::vector<engine::Ref<RackSlot>>& slots, KindMap& kinds) {
  solver::Row row;
  for (const auto& s : slots) row.push_back(s ? CellOf(s->item, kinds) : solver::kEmpty);
  return row;
}

}  // namespace

solver::Cell KindMap::KindOf(int value) {
  // The next kind is the map's size before the insert, and a value already met keeps its own: 105,
  // 101, 105 give 0, 1, 0.
  auto [it, added] = kinds_.try_emplace(value, static_cast<solver::Cell>(kinds_.size()));
  return it->second;
}

solver::BoardState ReadBoard(const LevelController& level, KindMap& kinds) {
  solver::BoardState state;
  for (const auto& ref : level.rackControllers) {
    solver::Rack rack;
    // A null rack is still pushed, empty, so rack indices match the level's.
    if (const RackController* r = ref.get()) {
      rack.front = ReadRow(r->slots, kinds);
      rack.back = ReadRow(r->slotsBack, kinds);
      // Clamped because a negative count would become a huge unsigned index.
      for (std::size_t i = std::max(0, r->rackSlotsNum); i < r->items.size(); ++i) {
        solver::Row row;
        const auto& cells = r->items[i].goodsItems;
        // With three slots, a two-cell row gains an empty third and a fourth cell is dropped.
        for (std::size_t c = 0; c < r->slots.size(); ++c)
          row.push_back(c < cells.size() ? CellOf(cells[c], kinds) : solver::kEmpty);
        rack.queue.push_back(std::move(row));
      }
    }
    state.racks.push_back(std::move(rack));
  }
  state.won = level.winStarted();
  return state;
}
