// One rack: its front and back rows, the queue of rows still to come, and the rules for
// clearing a full row and bringing the back row forward.
#pragma once

#include <cstdint>
#include <vector>

#include "board/array_layout.h"
#include "board/rack_slots_items.h"
#include "platform/component.h"
#include "platform/ref.h"

class GoodsItem;
class RackSlot;

class RackController : public engine::Component {
 public:
  ArrayLayout layout;
  std::vector<engine::Ref<RackSlot>> slots;      // front row, position 0 first
  std::vector<engine::Ref<RackSlot>> slotsBack;  // back row; column i stands behind slots[i]
  std::vector<RackSlotsItems> items;             // the dealt rows, in layout order
  std::int32_t rackSlotsNum = 0;                 // the next row of `items` to show

  void Start() override;

  void SetRack();
  void FillSlots();
  bool CheckRackFilled();
  bool SwapBackSlot();

  // A clear's slide is under way: its goods still fill the front row until it ends.
  bool clearing() const { return clearing_; }
  // Nothing is left on this rack but a front row of one kind that is clearing or about to
  // (an item of it is landing): the rack finishes without another move.
  bool FinishesByItself() const;

 private:
  bool FrontRowMatches() const;
  bool FrontRowEmpty() const;
  void StartClear();
  void FinishClear();

  bool clearing_ = false;
  std::vector<engine::Ref<GoodsItem>> clearingItems_;  // by front slot, taken when the slide starts
};
