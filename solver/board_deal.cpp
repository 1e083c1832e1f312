// The deal, in the level build's order, onto plain data.
#include "solver/board_deal.h"

#include <stdexcept>
#include <string>

namespace solver {
namespace {

// Deals one row and moves `next` on for the caller. A false cell uses up no good, but a true cell
// past `slots` does before resize cuts it off: three true cells on 2 slots with goods 0 1 2 keep 0
// 1 and leave `next` at 3.
Row DealRow(const std::vector<bool>& cells, int slots, const std::vector<Cell>& goods,
            std::size_t& next) {
  Row row;
  for (bool cell : cells) row.push_back(cell && next < goods.size() ? goods[next++] : kEmpty);
  row.resize(slots);
  return row;
}

}  // namespace

BoardState Deal(const std::vector<RackLayout>& layouts, const std::vector<Cell>& goods) {
  BoardState state;
  std::size_t next = 0;
  for (std::size_t r = 0; r < layouts.size(); ++r) {
    const RackLayout& layout = layouts[r];
    // A negative count would become a huge size when the rows are built.
    if (layout.slots < 0)
      throw std::invalid_argument("rack " + std::to_string(r) + ": negative slot count");
    Rack rack;
    // Both rows get their full width first, so a layout without rows still gives a rack that
    // Validate accepts.
    rack.front = Row(layout.slots, kEmpty);
    rack.back = Row(layout.slots, kEmpty);
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
      // Checked before dealing, because resize would pad a short row with zeros, and 0 is a kind.
      if (static_cast<int>(layout.rows[i].size()) < layout.slots)
        throw std::invalid_argument("rack " + std::to_string(r) + " row " + std::to_string(i) +
                                    ": " + std::to_string(layout.rows[i].size()) + " cells for " +
                                    std::to_string(layout.slots) + " slots");
      Row row = DealRow(layout.rows[i], layout.slots, goods, next);
      if (i == 0)
        rack.front = std::move(row);
      else if (i == 1)
        rack.back = std::move(row);
      else
        rack.queue.push_back(std::move(row));
    }
    state.racks.push_back(std::move(rack));
  }
  return state;
}

}  // namespace solver
