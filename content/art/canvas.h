// A drawing surface: anti-aliased shape fills blended over, then packed into a Picture.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/art/shapes.h"
#include "platform/present/picture.h"

namespace art {

// Straight (not premultiplied) colour, 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

Rgba Hex(std::uint32_t rgb, float alpha = 1);
Rgba Mix(Rgba a, Rgba b, float t);
// Scales the colour channels, keeping alpha: below 1 darkens, above 1 brightens.
Rgba Scale(Rgba c, float factor);
Rgba WithAlpha(Rgba c, float alpha);

// An opaque picture painted a row at a time: `row(y, out)` fills the `width` colours of row y
// (top row first, pixel centres at x + 0.5, y + 0.5); alpha is taken as 1. For big pictures
// whose colour follows rows and columns (backdrops, gradients): no per-pixel call, and no
// floating-point surface the size of the picture.
engine::PictureRef PaintOpaqueRows(std::string name, int width, int height, float pixelsPerUnit,
                                   const std::function<void(int y, Rgba* out)>& row);

// While one lives, the canvases and row paintings made on its thread paint only the rows
// [first, end) of their pictures (the others stay clear): the pieces of one picture painted side
// by side on several threads. A piece's rows come out as they do in the whole picture.
class PaintingRows {
 public:
  PaintingRows(int first, int end);
  ~PaintingRows();
  PaintingRows(const PaintingRows&) = delete;
  PaintingRows& operator=(const PaintingRows&) = delete;

 private:
  int savedFirst_, savedEnd_;
};

class Canvas {
 public:
  // Pixel space: the centre of pixel (x, y) is (x + 0.5, y + 0.5), y grows downwards.
  using Field = std::function<float(V2)>;
  using Shader = std::function<Rgba(V2 p, float distance)>;

  // A big canvas waits until the canvases being painted leave room for it (see canvas.cpp).
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }

  // Paints wherever the field is negative, fading out over one pixel at the edge.
  void Fill(const Field& shape, const Shader& shader);
  void Fill(const Field& shape, Rgba color);
  // Paints every pixel with a colour whose alpha says how much of it shows (glows, gradients).
  void Wash(const std::function<Rgba(V2 p)>& color);

  Rgba At(int x, int y) const;
  engine::PictureRef ToPicture(std::string name, float pixelsPerUnit) const;

 private:
  void Blend(std::size_t index, Rgba c, float coverage);

  std::size_t IndexOf(int x, int y) const {
    return std::size_t(y - firstRow_) * std::size_t(width_) + std::size_t(x);
  }

  int width_;
  int height_;
  int firstRow_, endRow_;  // the rows this canvas paints and holds
  std::size_t reserved_;  // bytes taken from the painting budget
  // Premultiplied colour in 16 bits a channel: finer than the 8-bit picture it becomes, at half
  // the memory of floats.
  struct Pixel {
    std::uint16_t r = 0, g = 0, b = 0, a = 0;
  };
  std::vector<Pixel> premultiplied_;
};

}  // namespace art
