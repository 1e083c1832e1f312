// One dealt row of one rack: a goods item or none per cell, in cell order.
#pragma once

#include <vector>

#include "platform/ref.h"

class GoodsItem;

struct RackSlotsItems {
  std::vector<engine::Ref<GoodsItem>> goodsItems;
};
