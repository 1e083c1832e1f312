/*
 * Fills a square picture pixel by pixel, taking colour from the callback and opacity from the
 * distance to the rim.
 */
#include "platform/present/disc_picture.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

std::shared_ptr<Picture> DiscPicture(
    int size, std::function<std::uint32_t(float dx, float dy, float d)> rgbAt, std::string name) {
  auto p = std::make_shared<Picture>();
  p->name = std::move(name);
  p->width = p->height = size;
  p->pixels.resize(std::size_t(size) * std::size_t(size));
  const float r = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - r, dy = y + 0.5f - r;
      const float d = std::sqrt(dx * dx + dy * dy);
      const auto alpha = std::uint32_t(std::clamp(r - d, 0.0f, 1.0f) * 255);
      // The callback also runs for transparent corners, where d / r can pass 1; its top byte is
      // masked off so it cannot disturb the alpha.
      p->At(x, y) = alpha << 24 | (rgbAt(dx / r, dy / r, d / r) & 0xFFFFFFu);
    }
  return p;
}

}  // namespace engine
