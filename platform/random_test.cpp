// The process generator: its ranges keep their stated ends, and a seed replays the draws.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace engine {
namespace {

// Each test seeds the shared generator before drawing, so its result does not depend on which
// tests ran earlier.
TEST(RandomTest, IntegerRangeExcludesItsUpperEndAndReachesEveryOtherValue) {
  Random::Seed(7);
  std::set<int> seen;
  // With five possible values, 2000 draws leave practically no chance of missing one.
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-2, 3));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(5, 1), 5);
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
  Random::Seed(3);
  for (int i = 0; i < 2000; ++i) {
    const float f = Random::Range(20.0f, 24.0f);
    ASSERT_GE(f, 20.0f);
    ASSERT_LE(f, 24.0f);
  }
}

TEST(RandomTest, TheSameSeedReplaysTheSameDraws) {
  auto draws = [] {
    std::vector<int> out;
    for (int i = 0; i < 50; ++i) out.push_back(Random::Range(0, 1000));
    return out;
  };
  Random::Seed(42);
  auto first = draws();
  // The first batch moved the stream on by 50 draws; seeding again rewinds it.
  Random::Seed(42);
  EXPECT_EQ(draws(), first);
  // This is the seed last set, which drawing does not change.
  EXPECT_EQ(Random::CurrentSeed(), 42u);
}

}  // namespace
}  // namespace engine
