// How long frames took to work out (stepping the game and drawing, without any wait for the
// display), kept for a summary at the end of a run: --stats.
#pragma once

#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  FrameStats() { seconds_.reserve(1 << 14); }

  void Add(double seconds) { seconds_.push_back(seconds); }
  long frames() const { return long(seconds_.size()); }
  double Mean() const;
  // The time that `share` (0..1) of the frames stayed within: 0.99 for the 99th percentile.
  double Percentile(double share) const;
  double Worst() const;
  // "stats: 600 frames, work mean 0.31 ms, p99 0.52 ms, worst 3.10 ms"
  std::string Summary() const;

  // A steady clock in seconds, for whoever times the frames (a backend, the runner).
  static double Now();

 private:
  std::vector<double> seconds_;
};

}  // namespace engine
