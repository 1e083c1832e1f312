// A Catmull-Rom curve sampled into a polyline with its running length.
#include "platform/tween/catmull_rom_path.h"

#include <algorithm>

namespace engine {

namespace {

// Uniform Catmull-Rom between p1 and p2 at u in 0..1.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

}  // namespace

void CatmullRomPath::Assign(std::span<const Vec3> waypoints, int resolution) {
  waypoints_.assign(waypoints.begin(), waypoints.end());
  resolution_ = std::max(resolution, 1);
}

void CatmullRomPath::Build(Vec3 start) {
  points_.clear();
  points_.push_back(start);
  // A caller may list the start again as the first waypoint; a zero-length segment would
  // only make the curve stall there.
  for (const Vec3& p : waypoints_)
    if (!(p == points_.back())) points_.push_back(p);

  samples_.clear();
  cumulative_.clear();
  samples_.push_back(start);
  cumulative_.push_back(0.0f);
  for (std::size_t segment = 0; segment + 1 < points_.size(); ++segment) Sample(segment);
}

void CatmullRomPath::Sample(std::size_t segment) {
  const std::size_t last = points_.size() - 1;
  const Vec3 p1 = points_[segment], p2 = points_[segment + 1];
  // Past either end, mirror the neighbour so the curve leaves and arrives along the path.
  const Vec3 p0 = segment > 0 ? points_[segment - 1] : 2.0f * p1 - p2;
  const Vec3 p3 = segment + 1 < last ? points_[segment + 2] : 2.0f * p2 - p1;
  for (int i = 1; i <= resolution_; ++i) {
    // The segment's last sample is its end point itself, so the curve passes every point.
    const Vec3 p = i == resolution_ ? p2 : CatmullRom(p0, p1, p2, p3, float(i) / resolution_);
    cumulative_.push_back(cumulative_.back() + Distance(samples_.back(), p));
    samples_.push_back(p);
  }
}

Vec3 CatmullRomPath::PointAt(float fraction) const {
  if (samples_.empty()) return {};
  const float total = Length();
  if (fraction <= 0.0f || total <= 0.0f) return fraction >= 1.0f ? End() : samples_.front();
  if (fraction >= 1.0f) return End();
  const float d = fraction * total;
  const auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), d);
  const std::size_t k = std::size_t(it - cumulative_.begin());
  if (k == 0) return samples_.front();
  const float span = cumulative_[k] - cumulative_[k - 1];
  const float u = span > 0.0f ? (d - cumulative_[k - 1]) / span : 1.0f;
  return Lerp(samples_[k - 1], samples_[k], u);
}

}  // namespace engine
