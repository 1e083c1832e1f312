// The one pseudo-random generator of the process: every random draw in the game goes through
// it, so one seed replays a whole run.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A seeded stream of draws. The distributions are our own, so a seed gives the same draws on
// any build. Random is the game's stream; a part of the platform that must not disturb the
// game's draws (the simulated ad network) keeps a stream of its own, seeded from the run's.
class RandomStream {
 public:
  explicit RandomStream(std::uint64_t seed = 1) : gen_(seed) {}
  void Seed(std::uint64_t seed) { gen_.seed(seed); }
  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1].
  float Value();

 private:
  std::mt19937_64 gen_;
};

class Random {
 public:
  static void Seed(std::uint64_t seed);
  static std::uint64_t CurrentSeed();
  static int Range(int minInclusive, int maxExclusive) {
    return Stream().Range(minInclusive, maxExclusive);
  }
  static float Range(float minInclusive, float maxInclusive) {
    return Stream().Range(minInclusive, maxInclusive);
  }
  static float Value() { return Stream().Value(); }

 private:
  static RandomStream& Stream();
};

}  // namespace engine
