// A round picture with a soft one-pixel edge, made in code: demos, examples and benchmarks draw
// their discs and coins with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/present/picture.h"

namespace engine {

// `rgbAt` colours each pixel from where it lies: dx and dy from the centre and the distance d,
// all in radii (-1..1), dy growing downwards; the edge's alpha is the disc's own.
std::shared_ptr<Picture> DiscPicture(
    int size, std::function<std::uint32_t(float dx, float dy, float d)> rgbAt,
    std::string name = "disc");

}  // namespace engine
