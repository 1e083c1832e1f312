#include "platform/random.h"

#include "platform/class_state.h"

namespace engine {
namespace {
constexpr std::uint64_t kFirstSeed = 1;
std::uint64_t g_seed = kFirstSeed;
// A fresh process draws from the first seed until someone seeds it.
[[maybe_unused]] const bool registered = ClassState::Register([] { Random::Seed(kFirstSeed); });
}  // namespace

RandomStream& Random::Stream() {
  static RandomStream stream(g_seed);
  return stream;
}

void Random::Seed(std::uint64_t seed) {
  g_seed = seed;
  Stream().Seed(seed);
}

std::uint64_t Random::CurrentSeed() {
  return g_seed;
}

// The distributions are written out rather than taken from <random> because the standard
// leaves their algorithms to the library, and a recorded seed must replay on any build.
int RandomStream::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps the draw exactly uniform.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  do r = gen_();
  while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float RandomStream::Value() {
  // 24 random bits over 2^24 - 1 reach both ends, 0 and 1.
  const std::uint64_t bits = gen_() >> 40;
  return static_cast<float>(static_cast<double>(bits) / double((1u << 24) - 1));
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
