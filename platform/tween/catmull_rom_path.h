// A Catmull-Rom curve through a start point and waypoints, sampled into a polyline so a
// tween can travel it at constant speed. Its buffers keep their capacity when it is reused.
#pragma once

#include <span>
#include <vector>

#include "platform/math.h"

namespace engine {

class CatmullRomPath {
 public:
  // The waypoints to pass after the start, and how many pieces each curve segment gets.
  void Assign(std::span<const Vec3> waypoints, int resolution);
  // Lays the curve from `start` through the waypoints.
  void Build(Vec3 start);

  // The point `fraction` (0..1) of the way along the curve, measured by length.
  Vec3 PointAt(float fraction) const;
  Vec3 End() const { return samples_.empty() ? Vec3{} : samples_.back(); }
  float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
  // Every point the curve passes, in order, the start first.
  std::span<const Vec3> points() const { return points_; }
  std::span<const Vec3> samples() const { return samples_; }

 private:
  void Sample(std::size_t segment);

  std::vector<Vec3> waypoints_;
  std::vector<Vec3> points_;
  std::vector<Vec3> samples_;
  std::vector<float> cumulative_;  // curve length from the start to each sample
  int resolution_ = 10;
};

}  // namespace engine
