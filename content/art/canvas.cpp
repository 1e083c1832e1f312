// The drawing surface: coverage from signed distance gives every edge a one-pixel smooth ramp.
#include "content/art/canvas.h"

#include <algorithm>
#include <cmath>
#include <memory>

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

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      premultiplied_(std::size_t(width_) * std::size_t(height_), Rgba{0, 0, 0, 0}) {}

void Canvas::Blend(std::size_t index, Rgba c, float coverage) {
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  Rgba& d = premultiplied_[index];
  const float keep = 1 - a;
  d.r = std::clamp(c.r, 0.0f, 1.0f) * a + d.r * keep;
  d.g = std::clamp(c.g, 0.0f, 1.0f) * a + d.g * keep;
  d.b = std::clamp(c.b, 0.0f, 1.0f) * a + d.b * keep;
  d.a = a + d.a * keep;
}

void Canvas::Fill(const Field& shape, const Shader& shader) {
  // Whole tiles far outside the shape are skipped on one sample at their centre. Our fields
  // change by at most about 1.5 pixels per pixel, so twice the tile's reach is a safe margin.
  constexpr int kTile = 8;
  const float reach = 2 * float(kTile) * 0.7072f + 2;
  for (int ty = 0; ty < height_; ty += kTile) {
    for (int tx = 0; tx < width_; tx += kTile) {
      if (shape({float(tx) + kTile * 0.5f, float(ty) + kTile * 0.5f}) > reach) continue;
      for (int y = ty; y < std::min(ty + kTile, height_); ++y) {
        for (int x = tx; x < std::min(tx + kTile, width_); ++x) {
          const V2 p{float(x) + 0.5f, float(y) + 0.5f};
          const float d = shape(p);
          const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
          if (coverage <= 0) continue;
          Blend(std::size_t(y) * std::size_t(width_) + std::size_t(x), shader(p, d), coverage);
        }
      }
    }
  }
}

void Canvas::Fill(const Field& shape, Rgba color) {
  Fill(shape, [color](V2, float) { return color; });
}

void Canvas::Wash(const std::function<Rgba(V2 p)>& color) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Blend(std::size_t(y) * std::size_t(width_) + std::size_t(x),
            color({float(x) + 0.5f, float(y) + 0.5f}), 1);
    }
  }
}

Rgba Canvas::At(int x, int y) const {
  const Rgba& p = premultiplied_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
  if (p.a <= 0) return {0, 0, 0, 0};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

namespace {

std::uint32_t Byte(float v) {
  return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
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
  for (int y = 0; y < picture->height; ++y) {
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
  picture->pixels.resize(premultiplied_.size());
  for (int y = 0; y < height_; ++y) {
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
