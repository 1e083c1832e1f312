// Resamples a picture to the exact pixel size it is drawn at, once, so that drawing it each
// frame is a plain copy instead of a scaled blend.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/present/picture.h"

namespace engine {

// Writes `picture` resampled to width x height into `out` (row-major, top row first, 0xAARRGGBB,
// not premultiplied). Shrinking averages the covered pixels; enlarging interpolates between
// neighbours. Colours are weighted by their alpha, so transparent pixels leave no dark fringe.
// An empty picture or size gives an empty `out`.
void ScalePicture(const Picture& picture, int width, int height, std::vector<std::uint32_t>& out);

}  // namespace engine
