// Signed distance functions for the shapes the game's pictures are drawn from (negative inside).
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace art {

struct V2 {
  float x = 0, y = 0;
  friend V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
  friend V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
  friend V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
  friend V2 operator*(float s, V2 a) { return a * s; }
  friend V2 operator/(V2 a, float s) { return {a.x / s, a.y / s}; }
};

inline float Dot(V2 a, V2 b) {
  return a.x * b.x + a.y * b.y;
}
inline float Length(V2 a) {
  return std::sqrt(Dot(a, a));
}
inline V2 Abs(V2 a) {
  return {std::fabs(a.x), std::fabs(a.y)};
}
// Turns the point the other way, so a shape drawn with it turns by `radians` counter-clockwise.
inline V2 Rotate(V2 p, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

namespace sdf {

inline float Circle(V2 p, V2 center, float r) {
  return Length(p - center) - r;
}
// Close to the true distance near the edge, which is all the edge and the shading need.
float Ellipse(V2 p, V2 center, V2 radii);
float Box(V2 p, V2 center, V2 halfSize, float cornerRadius = 0);
float Segment(V2 p, V2 a, V2 b, float r);
float Polygon(V2 p, std::span<const V2> vertices);
// A star with one point straight up; `m` between 2 (pointy) and `points` (a polygon).
float Star(V2 p, float r, int points, float m);
// A heart with its bottom tip at the origin and its top near y = 1.1.
float Heart(V2 p);
// A crescent: a disc of radius ra at the origin minus one of radius rb at (d, 0).
float Moon(V2 p, float d, float ra, float rb);
// A drop: a circle of radius r1 at the origin joined smoothly to one of r2 at (0, h).
float UnevenCapsule(V2 p, float r1, float r2, float h);
// A pointed oval, points up and down, from two arcs of radius r whose centres are d apart.
float Vesica(V2 p, float r, float d);

inline float Union(float a, float b) {
  return std::min(a, b);
}
inline float Intersect(float a, float b) {
  return std::max(a, b);
}
inline float Subtract(float a, float b) {
  return std::max(a, -b);
}
float SmoothUnion(float a, float b, float k);
float SmoothSubtract(float a, float b, float k);

}  // namespace sdf
}  // namespace art
