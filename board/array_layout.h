// Which cells of a rack receive goods, row by row over the level: the rack's layout.
#pragma once

#include <cstdint>
#include <vector>

// One row of a layout: one cell per slot position, true where one goods item is dealt.
struct rowData {
  std::vector<bool> row;
};

struct ArrayLayout {
  std::int32_t size = 0;  // rows used over the level, front row included
  std::vector<rowData> rows = std::vector<rowData>(5);

  int TrueCells() const {
    int count = 0;
    for (int i = 0; i < size && i < static_cast<int>(rows.size()); ++i)
      for (bool cell : rows[i].row) count += cell ? 1 : 0;
    return count;
  }
};
