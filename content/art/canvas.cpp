// The drawing surface: coverage from signed distance gives every edge a one-pixel smooth ramp.
#include "content/art/canvas.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>

namespace art {

Rgba Hex(std::uint32_t rgb, float alpha) {
  return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
          float(rgb & 0xFF) / 255.0f, alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Rgba Scale(Rgba c, float factor) {
  return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

Rgba WithAlpha(Rgba c, float alpha) {
  return {c.r, c.g, c.b, alpha};
}

namespace {

// A canvas takes 8 bytes a pixel: one full-screen panel is 8 MB. However many
// workers paint at once, the big ones share this budget (one alone may exceed it), so the
// peak memory does not grow with the machine's cores; small canvases never wait.
constexpr std::size_t kBigCanvasBytes = 1u << 20;
constexpr std::size_t kCanvasBudgetBytes = 16u << 20;

struct CanvasBudget {
  std::mutex mutex;
  std::condition_variable freed;
  std::size_t inUse = 0;
};

CanvasBudget& Budget() {
  static CanvasBudget budget;
  return budget;
}

float Unit(std::uint16_t v) {
  return float(v) * (1.0f / 65535.0f);
}

std::uint16_t Wide(float v) {
  return std::uint16_t(std::clamp(v, 0.0f, 1.0f) * 65535.0f + 0.5f);
}

// The rows this thread paints (PaintingRows): all of them unless a piece is being painted.
struct RowRange {
  int first = 0, end = std::numeric_limits<int>::max();
};
thread_local RowRange tRows;

int FirstRow(int height) {
  return std::clamp(tRows.first, 0, height);
}

int EndRow(int height) {
  return std::clamp(tRows.end, FirstRow(height), height);
}

std::size_t Reserve(int width, int height) {
  const std::size_t bytes = std::size_t(width) * std::size_t(height) * 8;
  if (bytes < kBigCanvasBytes) return 0;
  CanvasBudget& b = Budget();
  std::unique_lock lock(b.mutex);
  b.freed.wait(lock, [&] { return b.inUse == 0 || b.inUse + bytes <= kCanvasBudgetBytes; });
  b.inUse += bytes;
  return bytes;
}

}  // namespace

PaintingRows::PaintingRows(int first, int end) : savedFirst_(tRows.first), savedEnd_(tRows.end) {
  tRows = {first, end};
}

PaintingRows::~PaintingRows() {
  tRows = {savedFirst_, savedEnd_};
}

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      firstRow_(FirstRow(height_)),
      endRow_(EndRow(height_)),
      reserved_(Reserve(width_, endRow_ - firstRow_)),
      premultiplied_(std::size_t(width_) * std::size_t(endRow_ - firstRow_)) {}

Canvas::~Canvas() {
  if (reserved_ == 0) return;
  premultiplied_ = {};  // the memory goes back before another painter may take it
  CanvasBudget& b = Budget();
  {
    std::lock_guard lock(b.mutex);
    b.inUse -= reserved_;
  }
  b.freed.notify_all();
}

void Canvas::Blend(std::size_t index, Rgba c, float coverage) {
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  Pixel& d = premultiplied_[index];
  const float keep = 1 - a;
  d.r = Wide(std::clamp(c.r, 0.0f, 1.0f) * a + Unit(d.r) * keep);
  d.g = Wide(std::clamp(c.g, 0.0f, 1.0f) * a + Unit(d.g) * keep);
  d.b = Wide(std::clamp(c.b, 0.0f, 1.0f) * a + Unit(d.b) * keep);
  d.a = Wide(a + Unit(d.a) * keep);
}

void Canvas::Fill(const Field& shape, const Shader& shader) {
  // Whole tiles far outside the shape are skipped on one sample at their centre. Our fields
  // change by at most about 1.5 pixels per pixel, so twice the tile's reach is a safe margin.
  constexpr int kTile = 8;
  const float reach = 2 * float(kTile) * 0.7072f + 2;
  // The tiles stay where they are in the whole picture, so a piece skips what the whole does.
  for (int ty = firstRow_ / kTile * kTile; ty < endRow_; ty += kTile) {
    for (int tx = 0; tx < width_; tx += kTile) {
      if (shape({float(tx) + kTile * 0.5f, float(ty) + kTile * 0.5f}) > reach) continue;
      for (int y = std::max(ty, firstRow_); y < std::min(ty + kTile, endRow_); ++y) {
        for (int x = tx; x < std::min(tx + kTile, width_); ++x) {
          const V2 p{float(x) + 0.5f, float(y) + 0.5f};
          const float d = shape(p);
          const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
          if (coverage <= 0) continue;
          Blend(IndexOf(x, y), shader(p, d), coverage);
        }
      }
    }
  }
}

void Canvas::Fill(const Field& shape, Rgba color) {
  Fill(shape, [color](V2, float) { return color; });
}

void Canvas::Wash(const std::function<Rgba(V2 p)>& color) {
  for (int y = firstRow_; y < endRow_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Blend(IndexOf(x, y), color({float(x) + 0.5f, float(y) + 0.5f}), 1);
    }
  }
}

Rgba Canvas::At(int x, int y) const {
  if (y < firstRow_ || y >= endRow_) return {0, 0, 0, 0};
  const Pixel& w = premultiplied_[IndexOf(x, y)];
  const Rgba p{Unit(w.r), Unit(w.g), Unit(w.b), Unit(w.a)};
  if (p.a <= 0) return {0, 0, 0, 0};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

namespace {

std::uint32_t Byte(float v) {
  // Rounds half away from zero as lround does (the value is never negative), without its call.
  return std::uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::uint32_t Opaque(Rgba c) {
  return 0xFF000000u | (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b);
}

}  // namespace

engine::PictureRef PaintOpaqueRows(std::string name, int width, int height, float pixelsPerUnit,
                                   const std::function<void(int y, Rgba* out)>& row) {
  auto picture = std::make_shared<engine::Picture>();
  picture->name = std::move(name);
  picture->width = std::max(width, 1);
  picture->height = std::max(height, 1);
  picture->pixelsPerUnit = pixelsPerUnit;
  picture->pixels.resize(std::size_t(picture->width) * std::size_t(picture->height));
  std::vector<Rgba> colours(std::size_t(picture->width));
  for (int y = FirstRow(picture->height); y < EndRow(picture->height); ++y) {
    row(y, colours.data());
    std::uint32_t* out = picture->pixels.data() + std::size_t(y) * std::size_t(picture->width);
    for (int x = 0; x < picture->width; ++x) out[x] = Opaque(colours[std::size_t(x)]);
  }
  return picture;
}

engine::PictureRef Canvas::ToPicture(std::string name, float pixelsPerUnit) const {
  auto picture = std::make_shared<engine::Picture>();
  picture->name = std::move(name);
  picture->width = width_;
  picture->height = height_;
  picture->pixelsPerUnit = pixelsPerUnit;
  picture->pixels.resize(std::size_t(width_) * std::size_t(height_));
  for (int y = firstRow_; y < endRow_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Rgba c = At(x, y);
      const std::uint32_t a = Byte(c.a);
      picture->pixels[std::size_t(y) * std::size_t(width_) + std::size_t(x)] =
          a == 0 ? 0u : (a << 24) | (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b);
    }
  }
  return picture;
}

}  // namespace art
