// Fuzzes the level reader: any bytes give a list of errors or a level whose every number lies
// within the bounds the board relies on; nothing throws, overflows or reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/level_file.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LevelDesc desc;
  LevelLimits limits;
  limits.prototypeCount = 15;
  if (!ParseLevel("fuzz.json", text, desc, limits).empty()) return 0;
  Require(desc.totalItems >= 1 && desc.totalItems <= limits.prototypeCount);
  Require(desc.levelTime > 0 && desc.levelTime <= kMaxLevelTime);
  Require(!desc.racks.empty() && desc.racks.size() <= std::size_t(kMaxRacks));
  for (const RackDesc& rack : desc.racks) {
    Require(rack.slots >= 1 && rack.slots <= kMaxSlots);
    Require(rack.slotSpacing >= kMinSlotSpacing && rack.slotSpacing <= kMaxSlotSpacing);
    for (float v : {rack.position.x, rack.position.y})
      Require(v >= -kMaxPosition && v <= kMaxPosition);
    Require(rack.layout.size >= 0 && std::size_t(rack.layout.size) <= rack.layout.rows.size());
    Require(rack.layout.rows.size() <= std::size_t(kMaxRows));
    for (const rowData& row : rack.layout.rows) Require(row.row.size() == std::size_t(rack.slots));
  }
  return 0;
}
