// The cartoon look: every part has a dark rim, a body lit from the top left, and a soft gloss.
#include "content/art/painter.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

// The light comes from the top left and a little in front (pixel space, y down).
constexpr float kLightX = -0.45f, kLightY = -0.58f, kLightZ = 0.68f;
const Rgba kInk = Hex(0x2B1D3A);

float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

Painter::Painter(Canvas& canvas, V2 centerPx, float unitPx)
    : canvas_(canvas), center_(centerPx), unit_(unitPx) {}

V2 Painter::ToUnit(V2 pixel) const {
  return {(pixel.x - center_.x) / unit_, (center_.y - pixel.y) / unit_};
}

float Painter::Px(const Shape& shape, V2 pixel) const {
  return shape(ToUnit(pixel)) * unit_;
}

Canvas::Field Painter::Field(const Shape& shape) const {
  return [this, &shape](V2 p) { return Px(shape, p); };
}

Rgba Painter::OutlineColor(Rgba base) const {
  return Mix(Scale(base, 0.5f), kInk, 0.55f);
}

void Painter::Part(const Shape& shape, Rgba base, float bevel) {
  Outline(shape, OutlineColor(base), outlinePx);
  Body(shape, base, bevel);
  Gloss(shape, bevel);
}

void Painter::Outline(const Shape& shape, Rgba color, float widthPx) {
  canvas_.Fill([&](V2 p) { return Px(shape, p) - widthPx; }, color);
}

void Painter::Body(const Shape& shape, Rgba base, float bevel) {
  const float bevelPx = std::max(bevel * unit_, 1.0f);
  const float lightLen = std::sqrt(kLightX * kLightX + kLightY * kLightY + kLightZ * kLightZ);
  const float lx = kLightX / lightLen, ly = kLightY / lightLen, lz = kLightZ / lightLen;
  const float hx = lx, hy = ly, hz = lz + 1;
  const float hLen = std::sqrt(hx * hx + hy * hy + hz * hz);
  auto height = [&](V2 p) {
    const float t = std::clamp(-Px(shape, p) / bevelPx, 0.0f, 1.0f);
    return std::sqrt(1 - (1 - t) * (1 - t)) * bevelPx;
  };
  // The surface's slope (height change per pixel) gives its normal, the normal its light.
  auto shade = [&](float dx, float dy) {
    const float nLen = std::sqrt(dx * dx + dy * dy + 1);
    const float nx = -dx / nLen, ny = -dy / nLen, nz = 1 / nLen;
    const float lambert = std::max(nx * lx + ny * ly + nz * lz, 0.0f);
    const float specular = std::pow(std::max((nx * hx + ny * hy + nz * hz) / hLen, 0.0f), 28.0f);
    Rgba c = Mix(Scale(base, 0.5f + 0.62f * lambert), Rgba{1, 1, 1, 1}, specular * 0.45f);
    c.a = base.a;
    return c;
  };
  // Past the bevel the body is flat, so most of a big part needs no slope at all.
  const Rgba plateau = shade(0, 0);
  const float plateauDepth = bevelPx + 2;
  canvas_.Fill(Field(shape), [&](V2 p, float d) {
    if (d < -plateauDepth) return plateau;
    const float dx = (height({p.x + 1, p.y}) - height({p.x - 1, p.y})) * 0.5f;
    const float dy = (height({p.x, p.y + 1}) - height({p.x, p.y - 1})) * 0.5f;
    return shade(dx, dy);
  });
}

void Painter::Gloss(const Shape& shape, float bevel, float strength) {
  const float bevelPx = std::max(bevel * unit_, 1.5f);
  const float inset = std::max(bevelPx * 0.16f, 1.0f);
  const V2 shift = V2{kLightX, kLightY} * (bevelPx * 0.55f);
  canvas_.Fill(
      [&](V2 p) {
        const float inside = Px(shape, p) + inset;
        const float rim = -(Px(shape, p + shift) + inset);
        return std::max(inside, rim) * 1.5f;
      },
      [&](V2 p, float) {
        // Brightest where the rim faces the light most directly.
        const float fade = Smooth(-0.2f, 0.7f, -(p.x - center_.x + p.y - center_.y) / unit_);
        return Rgba{1, 1, 1, strength * (0.35f + 0.65f * fade)};
      });
}

void Painter::Flat(const Shape& shape, Rgba color) {
  canvas_.Fill(Field(shape), color);
}

void Painter::Gradient(const Shape& shape, Rgba top, Rgba bottom, float topY, float bottomY) {
  canvas_.Fill(Field(shape), [&](V2 p, float) {
    const float y = ToUnit(p).y;
    return Mix(top, bottom, std::clamp((topY - y) / (topY - bottomY), 0.0f, 1.0f));
  });
}

void Painter::Glow(const Shape& shape, Rgba color, float radius) {
  canvas_.Wash([&](V2 p) {
    const float d = shape(ToUnit(p));
    const float t = d <= 0 ? 1.0f : std::max(0.0f, 1 - d / radius);
    return WithAlpha(color, color.a * t * t);
  });
}

}  // namespace art
