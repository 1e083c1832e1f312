// Pictures: RGBA images made in code, shown by sprites and interface images.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
  // Row-major, top row first, one 0xAARRGGBB word per pixel (non-premultiplied).
  std::vector<std::uint32_t> pixels;
  // World units are pixels / pixelsPerUnit for sprites; interface images use pixels as they are.
  float pixelsPerUnit = 100;
  // Bumped whenever the pixels change, so a backend knows to upload the picture again.
  std::uint32_t version = 0;

  std::uint32_t& At(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

using PictureRef = std::shared_ptr<const Picture>;

}  // namespace engine
