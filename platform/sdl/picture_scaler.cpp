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

constexpr float kPerByte = 1.0f / 255.0f;

Rgba Premultiplied(std::uint32_t argb) {
  const float a = float((argb >> 24) & 0xFF) * kPerByte;
  const float k = a * kPerByte;
  return {float((argb >> 16) & 0xFF) * k, float((argb >> 8) & 0xFF) * k, float(argb & 0xFF) * k, a};
}

// A channel in 0..1 to 0..255, to the nearest (lround's price is a call per channel).
std::uint32_t Byte(float v) {
  return std::uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::uint32_t Straight(const float* c) {
  const float a = std::clamp(c[3], 0.0f, 1.0f);
  const float unmultiply = a > 0 ? 1.0f / a : 0.0f;
  auto channel = [unmultiply](float v) { return Byte(v * unmultiply); };
  return Byte(a) << 24 | channel(c[0]) << 16 | channel(c[1]) << 8 | channel(c[2]);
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

  // Each source pixel premultiplied once, a row at a time, rather than once per tap over it.
  std::vector<Rgba> row(static_cast<std::size_t>(sw));
  // The rows shrunk or stretched across, four premultiplied floats a pixel.
  const std::size_t rowFloats = std::size_t(width) * 4;
  std::vector<float> wide(rowFloats * std::size_t(sh));
  for (int y = 0; y < sh; ++y) {
    const std::uint32_t* source = picture.pixels.data() + std::size_t(y) * std::size_t(sw);
    std::transform(source, source + sw, row.begin(), Premultiplied);
    for (int x = 0; x < width; ++x) {
      const Tap& tap = across.taps[std::size_t(x)];
      const float* weights = across.weights.data() + tap.weights;
      Rgba sum{};
      for (int k = 0; k < tap.count; ++k) {
        const Rgba& c = row[std::size_t(tap.first + k)];
        for (int ch = 0; ch < 4; ++ch) sum[std::size_t(ch)] += c[std::size_t(ch)] * weights[k];
      }
      std::copy(sum.begin(), sum.end(),
                wide.begin() + std::ptrdiff_t(std::size_t(y) * rowFloats + std::size_t(x) * 4));
    }
  }

  // Down the columns a whole row at a time: each output row is a weighted sum of wide rows.
  out.resize(std::size_t(width) * std::size_t(height));
  std::vector<float> sum(rowFloats);
  for (int y = 0; y < height; ++y) {
    const Tap& tap = down.taps[std::size_t(y)];
    std::fill(sum.begin(), sum.end(), 0.0f);
    for (int k = 0; k < tap.count; ++k) {
      const float* source = wide.data() + std::size_t(tap.first + k) * rowFloats;
      const float w = down.weights[tap.weights + std::size_t(k)];
      for (std::size_t i = 0; i < rowFloats; ++i) sum[i] += source[i] * w;
    }
    std::uint32_t* line = out.data() + std::size_t(y) * std::size_t(width);
    for (int x = 0; x < width; ++x) line[x] = Straight(sum.data() + std::size_t(x) * 4);
  }
}

}  // namespace engine
