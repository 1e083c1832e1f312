// Easing curves for tweens: the fraction of the way a tween has gone at a fraction of its time.
#pragma once

#include <cstdint>

namespace engine {

// Out-quad is what a tween uses unless its caller names another curve.
enum class Ease : std::uint8_t { Linear, OutQuad, OutCubic, InCubic, OutBounce };

// The standard (Penner) curves. Inline: the tween pass calls this once per tween per frame.
inline float EaseValue(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutBounce: {
      constexpr float n = 7.5625f, d = 2.75f;
      if (t < 1.0f / d) return n * t * t;
      if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
      }
      if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
      }
      t -= 2.625f / d;
      return n * t * t + 0.984375f;
    }
  }
  return t;
}

}  // namespace engine
