// Separable resampling: a box filter when shrinking, linear interpolation when enlarging, on
// premultiplied colours.
#include "platform/sdl/picture_scaler.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

using Rgba = std::array<float, 4>;  // premultiplied

// Which source samples make one output sample, and how much each counts.
struct Tap {
  int first = 0;
  int count = 0;
  std::size_t weights = 0;  // offset into the shared weight list
};

struct Taps {
  std::vector<Tap> taps;
  std::vector<float> weights;
};

Taps MakeTaps(int from, int to) {
  Taps t;
  t.taps.resize(std::size_t(to));
  const double scale = double(from) / double(to);
  for (int i = 0; i < to; ++i) {
    Tap& tap = t.taps[std::size_t(i)];
    tap.weights = t.weights.size();
    if (scale > 1) {
      const double lo = i * scale, hi = (i + 1) * scale;
      tap.first = int(std::floor(lo));
      const int last = std::min(from - 1, int(std::ceil(hi)) - 1);
      for (int j = tap.first; j <= last; ++j) {
        const double cover = std::min(hi, double(j + 1)) - std::max(lo, double(j));
        t.weights.push_back(float(cover / scale));
      }
      tap.count = last - tap.first + 1;
    } else {
      const double centre = (i + 0.5) * scale - 0.5;
      const int j0 = int(std::floor(centre));
      const float frac = float(centre - j0);
      tap.first = std::clamp(j0, 0, from - 1);
      const int j1 = std::clamp(j0 + 1, 0, from - 1);
      if (j1 == tap.first || frac == 0) {
        t.weights.push_back(1);
        tap.count = 1;
      } else {
        t.weights.push_back(1 - frac);
        t.weights.push_back(frac);
        tap.count = 2;
      }
    }
  }
  return t;
}

Rgba Premultiplied(std::uint32_t argb) {
  const float a = float((argb >> 24) & 0xFF) / 255.0f;
  return {float((argb >> 16) & 0xFF) / 255.0f * a, float((argb >> 8) & 0xFF) / 255.0f * a,
          float(argb & 0xFF) / 255.0f * a, a};
}

std::uint32_t Straight(const Rgba& c) {
  const float a = std::clamp(c[3], 0.0f, 1.0f);
  auto channel = [a](float v) {
    const float straight = a > 0 ? v / a : 0;
    return std::uint32_t(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
  };
  const std::uint32_t alpha = std::uint32_t(std::lround(a * 255.0f));
  return alpha << 24 | channel(c[0]) << 16 | channel(c[1]) << 8 | channel(c[2]);
}

}  // namespace

void ScalePicture(const Picture& picture, int width, int height, std::vector<std::uint32_t>& out) {
  out.clear();
  const int sw = picture.width, sh = picture.height;
  if (sw <= 0 || sh <= 0 || width <= 0 || height <= 0) return;
  if (picture.pixels.size() < std::size_t(sw) * std::size_t(sh)) return;
  if (sw == width && sh == height) {
    out = picture.pixels;
    return;
  }
  const Taps across = MakeTaps(sw, width), down = MakeTaps(sh, height);

  std::vector<Rgba> wide(std::size_t(width) * std::size_t(sh));
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < width; ++x) {
      const Tap& tap = across.taps[std::size_t(x)];
      Rgba sum{};
      for (int k = 0; k < tap.count; ++k) {
        const Rgba c = Premultiplied(picture.At(tap.first + k, y));
        const float w = across.weights[tap.weights + std::size_t(k)];
        for (int ch = 0; ch < 4; ++ch) sum[std::size_t(ch)] += c[std::size_t(ch)] * w;
      }
      wide[std::size_t(y) * std::size_t(width) + std::size_t(x)] = sum;
    }

  out.resize(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    const Tap& tap = down.taps[std::size_t(y)];
    for (int x = 0; x < width; ++x) {
      Rgba sum{};
      for (int k = 0; k < tap.count; ++k) {
        const Rgba& c = wide[std::size_t(tap.first + k) * std::size_t(width) + std::size_t(x)];
        const float w = down.weights[tap.weights + std::size_t(k)];
        for (int ch = 0; ch < 4; ++ch) sum[std::size_t(ch)] += c[std::size_t(ch)] * w;
      }
      out[std::size_t(y) * std::size_t(width) + std::size_t(x)] = Straight(sum);
    }
  }
}

}  // namespace engine
