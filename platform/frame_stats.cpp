/*
 * Turns the recorded frame times into a mean, a percentile and a worst case, in seconds, and puts
 * them in milliseconds on one line; with no frames recorded each figure is 0.
 */
#include "platform/frame_stats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {

double FrameStats::Mean() const {
  if (seconds_.empty()) return 0;
  double sum = 0;
  for (double s : seconds_) sum += s;
  return sum / double(seconds_.size());
}

double FrameStats::Percentile(double share) const {
  if (seconds_.empty()) return 0;
  // Sorts a copy, so the recorded times keep their order and the method stays const.
  std::vector<double> sorted = seconds_;
  std::sort(sorted.begin(), sorted.end());
  // The smallest time that at least `share` of the frames stayed within.
  const double rank = std::ceil(std::clamp(share, 0.0, 1.0) * double(sorted.size()));
  // Rank counts from 1, the index from 0: five frames at share 0.5 give rank 3, index 2.
  const std::size_t i = rank < 1 ? 0 : std::size_t(rank) - 1;
  return sorted[std::min(i, sorted.size() - 1)];
}

double FrameStats::Worst() const {
  return seconds_.empty() ? 0 : *std::max_element(seconds_.begin(), seconds_.end());
}

std::string FrameStats::Summary() const {
  char line[160];
  std::snprintf(line, sizeof line,
                "stats: %ld frames, work mean %.2f ms, p99 %.2f ms, worst %.2f ms", frames(),
                Mean() * 1000, Percentile(0.99) * 1000, Worst() * 1000);
  return line;
}

double FrameStats::Now() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace engine
