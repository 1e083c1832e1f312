// Pictures: RGBA images made in code, shown by sprites and interface images.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class WorkerPool;
struct PictureBake;
struct Picture;
using PictureRef = std::shared_ptr<const Picture>;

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

  // Set on a promised picture (below) until its pixels are made.
  std::shared_ptr<PictureBake> bake;

  // Makes a promised picture's pixels, once, on whichever thread asks first (the others wait).
  // Whatever reads `pixels` of a picture it did not make itself calls this first.
  void EnsurePixels() const;
  // A promised picture whose pixels are not made yet.
  bool Pending() const;
  // Queues the drawing on `pool` behind what is already asked for (made ahead of need).
  void BakeOn(WorkerPool& pool) const;
  // A frame is about to wait for the pixels: a pending picture that BakeOn queued moves ahead
  // of everything else on its pool, so the workers make it alongside the waiting thread.
  void Hurry() const;

  std::uint32_t& At(int x, int y) {
    return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
  }
  std::uint32_t At(int x, int y) const {
    return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
  }
};

// A picture of a known size whose pixels `draw` makes later: when something first needs them,
// or before that on a worker (see BakeSoon). A drawing of another size is fitted to the promised
// one, so whoever sized a sprite from the promise sees the same picture.
PictureRef PromisePicture(std::string name, int width, int height, float pixelsPerUnit,
                          std::function<PictureRef()> draw);

}  // namespace engine
