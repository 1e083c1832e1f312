// Signed distance functions: the usual exact forms, written for the art code's own vectors.
#include "content/art/shapes.h"

#include <numbers>

namespace art::sdf {

// Measures how far a point lies from a shape's edge, negative inside, so callers can combine
// shapes with min and max or shade by depth. Several functions fold the point onto one half or
// sector by symmetry, then pick the nearest edge piece. They keep no state. The sizes they divide
// by, such as radii, `h`, `d` in Moon and the blend width `k`, must not be zero.
float Ellipse(V2 p, V2 center, V2 radii) {
  const V2 q = p - center;
  const float k0 = Length({q.x / radii.x, q.y / radii.y});
  const float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
  if (k1 <= 0) return -std::min(radii.x, radii.y);
  return k0 * (k0 - 1) / k1;
}

// `cornerRadius` shrinks the box first and grows it back at the end, so the outer size stays
// `halfSize`. It must not exceed the smaller half side.
float Box(V2 p, V2 center, V2 halfSize, float cornerRadius) {
  const V2 q = Abs(p - center) - halfSize + V2{cornerRadius, cornerRadius};
  const V2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float Segment(V2 p, V2 a, V2 b, float r) {
  const V2 pa = p - a, ba = b - a;
  const float len2 = Dot(ba, ba);
  const float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return Length(pa - ba * h) - r;
}

// Each edge that crosses the point's height on one side flips the sign, so either winding works.
// No vertices means far outside everywhere.
float Polygon(V2 p, std::span<const V2> v) {
  if (v.empty()) return 1e9f;
  float d = Dot(p - v[0], p - v[0]);
  float s = 1;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const V2 e = v[j] - v[i];
    const V2 w = p - v[i];
    const float len2 = Dot(e, e);
    const float t = len2 > 0 ? std::clamp(Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
    const V2 b = w - e * t;
    d = std::min(d, Dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// At m = 2 the edges form a regular polygon; at m = `points` they run to the centre as thin
// spikes.
float Star(V2 p, float r, int points, float m) {
  const float pi = std::numbers::pi_v<float>;
  const float an = pi / float(points);
  const float en = pi / m;
  const V2 acs{std::cos(an), std::sin(an)};
  const V2 ecs{std::cos(en), std::sin(en)};
  float bn = std::fmod(std::atan2(p.x, p.y), 2 * an);
  if (bn < 0) bn += 2 * an;
  bn -= an;
  V2 q = V2{std::cos(bn), std::fabs(std::sin(bn))} * Length(p);
  q = q - acs * r;
  q = q + ecs * std::clamp(-Dot(q, ecs), 0.0f, r * acs.y / ecs.y);
  return Length(q) * (q.x < 0 ? -1.0f : 1.0f);
}

float Heart(V2 p) {
  p.x = std::fabs(p.x);
  if (p.y + p.x > 1) return Length(p - V2{0.25f, 0.75f}) - std::sqrt(2.0f) / 4;
  const V2 a = p - V2{0, 1};
  const V2 b = p - V2{0.5f, 0.5f} * std::max(p.x + p.y, 0.0f);
  return std::sqrt(std::min(Dot(a, a), Dot(b, b))) * (p.x - p.y < 0 ? -1.0f : 1.0f);
}

// (a, b) is where the circles cross: ra = 5, rb = 4, d = 3 gives the tip (3, 4).
float Moon(V2 p, float d, float ra, float rb) {
  p.y = std::fabs(p.y);
  const float a = (ra * ra - rb * rb + d * d) / (2 * d);
  const float b = std::sqrt(std::max(ra * ra - a * a, 0.0f));
  if (d * (p.x * b - p.y * a) > d * d * std::max(b - p.y, 0.0f)) return Length(p - V2{a, b});
  return std::max(Length(p) - ra, -(Length(p - V2{d, 0}) - rb));
}

float UnevenCapsule(V2 p, float r1, float r2, float h) {
  p.x = std::fabs(p.x);
  const float b = (r1 - r2) / h;
  const float a = std::sqrt(std::max(1 - b * b, 0.0f));
  const float k = Dot(p, V2{-b, a});
  if (k < 0) return Length(p) - r1;
  if (k > a * h) return Length(p - V2{0, h}) - r2;
  return Dot(p, V2{a, b}) - r1;
}

// The arc centres are (-d, 0) and (d, 0): r = 5, d = 3 puts the tips at y = 4 and -4.
float Vesica(V2 p, float r, float d) {
  p = Abs(p);
  const float b = std::sqrt(std::max(r * r - d * d, 0.0f));
  return (p.y - b) * d > p.x * b ? Length(p - V2{0, b}) : Length(p - V2{-d, 0}) - r;
}

// Where a equals b the result dips k / 4 below both; once they differ by k or more it is the plain
// minimum.
float SmoothUnion(float a, float b, float k) {
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return b + (a - b) * h - k * h * (1 - h);
}

float SmoothSubtract(float a, float b, float k) {
  const float h = std::clamp(0.5f - 0.5f * (a + b) / k, 0.0f, 1.0f);
  return a + (-b - a) * h + k * h * (1 - h);
}

}  // namespace art::sdf
