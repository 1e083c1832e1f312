// K-weighting as two biquads (the head's high shelf, then a high-pass), recomputed for the
// rate at hand, then mean squares per block and the two gates.
#include "content/sound/loudness_meter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound {
namespace {

// A second-order filter whose coefficients are already divided by a0. z1 and z2 carry its memory
// from one sample to the next, so each channel needs its own instance, fed in order.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double Run(double x) {
    const double y = b0 * x + z1;
    // z1 takes the old z2, so it must be updated first.
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// k is the corner frequency warped for the bilinear transform, which keeps the shelf at the same
// pitch whatever the rate.
Biquad Shelf(int rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad HighPass(int rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double a0 = 1 + k / q + k * k;
  return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// Silence has no logarithm, so -200 stands for it.
double Lufs(double meanSquare) {
  return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -200;
}

// Mean square (summed over both sides) of each 400 ms block, stepping 100 ms.
std::vector<double> BlockPowers(StereoView s) {
  std::vector<double> weighted(s.frames, 0.0);
  for (int ch = 0; ch < 2; ++ch) {
    Biquad shelf = Shelf(s.rate), pass = HighPass(s.rate);
    for (std::size_t i = 0; i < s.frames; ++i) {
      const double y = pass.Run(shelf.Run(s.samples[2 * i + std::size_t(ch)]));
      weighted[i] += y * y;
    }
  }
  // At 44100 Hz a block is 17640 frames and a hop 4410, so one second gives 7 blocks, starting at
  // 0 to 26460.
  const std::size_t block = std::size_t(0.4 * s.rate), hop = std::size_t(0.1 * s.rate);
  std::vector<double> powers;
  if (s.frames < block) return powers;
  double sum = 0;
  for (std::size_t i = 0; i < block; ++i) sum += weighted[i];
  for (std::size_t start = 0;; start += hop) {
    powers.push_back(sum / double(block));
    // Stops before the window would slide past the end of weighted; a tail shorter than a hop is
    // dropped.
    if (start + hop + block > s.frames) break;
    // Sliding the sum drops one hop and adds the next, instead of adding up the whole block again.
    for (std::size_t i = start; i < start + hop; ++i) sum -= weighted[i];
    for (std::size_t i = start + block; i < start + block + hop; ++i) sum += weighted[i];
  }
  return powers;
}

// Averages the powers themselves, not their decibel values; 0 means no block passed the gate.
double GatedMean(const std::vector<double>& powers, double gateLufs) {
  double sum = 0;
  int n = 0;
  for (double p : powers)
    if (Lufs(p) > gateLufs) {
      sum += p;
      ++n;
    }
  return n ? sum / n : 0;
}

}  // namespace

double IntegratedLoudness(StereoView s) {
  const std::vector<double> powers = BlockPowers(s);
  const double ungated = GatedMean(powers, -70);
  if (ungated <= 0) return -70;
  // With -20 LUFS after the first gate, the second sits at -30; the max keeps it from falling
  // below -70.
  return Lufs(GatedMean(powers, std::max(-70.0, Lufs(ungated) - 10)));
}

double MaxMomentaryLoudness(StereoView s) {
  // A sound shorter than a block is heard as that block with silence after it.
  std::vector<float> padded;
  // Must match the block length in BlockPowers, or the padded sound would yield no block.
  const std::size_t block = std::size_t(0.4 * s.rate);
  if (s.frames < block) {
    padded.assign(2 * block, 0.0f);
    std::copy(s.samples, s.samples + 2 * s.frames, padded.begin());
    s = {padded.data(), block, s.rate};
  }
  const std::vector<double> powers = BlockPowers(s);
  double loudest = 0;
  for (double p : powers) loudest = std::max(loudest, p);
  return Lufs(loudest);
}

// Looks at the stored samples only, not at the curve between them; silence gives -200.
double PeakDbfs(StereoView s) {
  float peak = 0;
  for (std::size_t i = 0; i < 2 * s.frames; ++i) peak = std::max(peak, std::fabs(s.samples[i]));
  return peak > 0 ? 20 * std::log10(double(peak)) : -200;
}

std::vector<float> AsStereo(const std::vector<float>& mono, float gain) {
  std::vector<float> out(2 * mono.size());
  for (std::size_t i = 0; i < mono.size(); ++i) out[2 * i] = out[2 * i + 1] = mono[i] * gain;
  return out;
}

}  // namespace sound
