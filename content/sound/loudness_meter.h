// Loudness of rendered sound as broadcasters measure it: K-weighted, gated, in LUFS
// (ITU-R BS.1770). Tests use it to keep the music beds level with each other and under the
// effects; it is not used while the game runs.
#pragma once

#include <cstddef>
#include <vector>

namespace sound {

// Interleaved stereo samples at `rate`.
struct StereoView {
  const float* samples = nullptr;
  std::size_t frames = 0;
  int rate = 44100;
};

// Integrated loudness over the whole stretch (400 ms blocks, 75% overlap, the absolute gate at
// -70 LUFS and the relative one 10 LU below); -70 or lower for silence or less than a block.
double IntegratedLoudness(StereoView sound);
// The loudest 400 ms block (momentary loudness), in LUFS.
double MaxMomentaryLoudness(StereoView sound);
// The largest absolute sample, in dBFS.
double PeakDbfs(StereoView sound);
// A mono clip played at `gain` into both sides, as the mixer plays it.
std::vector<float> AsStereo(const std::vector<float>& mono, float gain);

}  // namespace sound
