// The goods kinds' pictures: each kind has its own shape and colour, so no player needs colour
// alone.
#pragma once

#include <string_view>

#include "platform/present/picture.h"

namespace art {

int GoodsKindCount();
// A square picture of `sizePx` pixels. Kinds past the last one wrap around (negative ones too),
// so a level with more kinds than pictures still draws instead of failing.
engine::PictureRef Goods(int kind, int sizePx, float pixelsPerUnit);
// A short English name of the kind's shape ("apple", "star"), for tools and logs.
std::string_view GoodsKindName(int kind);

}  // namespace art
