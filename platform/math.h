// Small value types shared by the whole engine: vectors and colours.
#pragma once

#include <cmath>

namespace engine {

// Holds plain values with exact, member-by-member equality; the arithmetic is on Vec3 alone, and
// Distance and Lerp are built from its operators.
struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 operator*(float s, Vec3 a) { return a * s; }
  friend bool operator==(const Vec3&, const Vec3&) = default;
  // Multiplies axis by axis, so each axis can have its own scale.
  Vec3 Scaled(Vec3 s) const { return {x * s.x, y * s.y, z * s.z}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float Distance(Vec3 a, Vec3 b) {
  return (a - b).Length();
}
// `t` is not clamped: between 0 and 10, a `t` of 1.5 gives 15.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
