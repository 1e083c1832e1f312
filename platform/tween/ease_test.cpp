// Easing curves: known values of each curve, and the shape of out-bounce.
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// One row of the table below: the curve, the time fraction put in and the value wanted back.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, CurvesTakeTheirStandardValues) {
  // The expected values follow from the formulas. Out-quad at 0.25 is 0.25 * 1.75 = 0.4375. The
  // out-bounce rows at 0.25, 0.5 and 0.8 fall in its first, second and third arcs, and 1.0 falls
  // in the fourth.
  const EaseCase cases[] = {
      {Ease::Linear, 0.0f, 0.0f},
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::Linear, 1.0f, 1.0f},
      {Ease::OutQuad, 0.0f, 0.0f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 1.0f, 1.0f},
      {Ease::OutCubic, 0.25f, 0.578125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::OutCubic, 1.0f, 1.0f},
      {Ease::InCubic, 0.25f, 0.015625f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::InCubic, 1.0f, 1.0f},
      {Ease::OutBounce, 0.0f, 0.0f},
      {Ease::OutBounce, 0.25f, 0.47265625f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.8f, 0.94f},
      {Ease::OutBounce, 1.0f, 1.0f},
  };
  for (const EaseCase& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-6f)
        << "ease " << int(c.ease) << " at t = " << c.t;
}

TEST(EaseTest, OutBounceRisesThenBouncesThreeTimesUnderOne) {
  // Must match the divisor inside EaseValue, since the arc boundaries and low points are worked
  // out from it.
  constexpr float d = 2.75f;
  // It touches 1 at the end of each arc and dips to the standard depths between them.
  for (float touch : {1.0f / d, 2.0f / d, 2.5f / d, 1.0f})
    EXPECT_NEAR(EaseValue(Ease::OutBounce, touch), 1.0f, 1e-5f) << touch;
  EXPECT_NEAR(EaseValue(Ease::OutBounce, 1.5f / d), 0.75f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::OutBounce, 2.25f / d), 0.9375f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::OutBounce, 2.625f / d), 0.984375f, 1e-6f);

  // A dip is counted when the value rises again after a fall. The first arc starts at 0 and only
  // climbs, so it adds none, and the three later arcs add one each.
  int dips = 0;
  float before = EaseValue(Ease::OutBounce, 0.0f);
  bool falling = false;
  for (int i = 1; i <= 2000; ++i) {
    const float t = float(i) / 2000;
    const float v = EaseValue(Ease::OutBounce, t);
    EXPECT_GE(v, 0.0f) << t;
    // The slack lets rounding near the tops of the arcs go a hair over 1.
    EXPECT_LE(v, 1.0f + 1e-5f) << t;
    if (t < 1.0f / d) {
      EXPECT_GT(v, before) << "the first arc only rises, at " << t;
    }
    if (falling && v > before) ++dips;
    falling = v < before;
    before = v;
  }
  EXPECT_EQ(dips, 3);
}

}  // namespace
}  // namespace engine
