// Frame pacing: honest vsync is left alone, a vsync that does not wait is found out and the
// period waited out instead, and a slow frame never waits.
#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

#include "platform/frame_stats.h"

namespace engine {
namespace {

constexpr double kPeriod = 1.0 / 60;

TEST(FramePacerTest, AnHonestVsyncIsNeverWaitedOn) {
  FramePacer pacer(kPeriod, true);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(pacer.WaitAfter(kPeriod * (i % 2 ? 0.98 : 1.02)), 0);
  EXPECT_FALSE(pacer.pacing());
}

TEST(FramePacerTest, PresentsThatComeBackAtOnceArePacedAfterTenFrames) {
  FramePacer pacer(kPeriod, true);
  for (int i = 1; i < FramePacer::kFastFramesToDistrust; ++i) EXPECT_EQ(pacer.WaitAfter(0.005), 0);
  EXPECT_FALSE(pacer.pacing());
  EXPECT_NEAR(pacer.WaitAfter(0.005), kPeriod - 0.005, 1e-12);
  EXPECT_TRUE(pacer.pacing());
  EXPECT_EQ(pacer.WaitAfter(0.02), 0);  // a slow frame waits for nothing
  EXPECT_NEAR(pacer.WaitAfter(0.004), kPeriod - 0.004, 1e-12);
}

TEST(FramePacerTest, AnOccasionalQuickFrameDoesNotDistrustVsync) {
  FramePacer pacer(kPeriod, true);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(pacer.WaitAfter(i % 5 == 0 ? kPeriod : 0.003), 0);
  EXPECT_FALSE(pacer.pacing());
}

TEST(FramePacerTest, WithoutVsyncEveryFrameFillsThePeriod) {
  FramePacer pacer(1.0 / 120, false);
  EXPECT_TRUE(pacer.pacing());
  EXPECT_NEAR(pacer.WaitAfter(0.002), 1.0 / 120 - 0.002, 1e-12);
  FramePacer unknown(0, false);  // a display that reports no rate counts as 60 Hz
  EXPECT_EQ(unknown.period(), kPeriod);
}

TEST(FrameStatsTest, TheSummaryGivesTheMeanTheNinetyNinthPercentileAndTheWorst) {
  FrameStats stats;
  EXPECT_EQ(stats.Summary(), "stats: 0 frames, work mean 0.00 ms, p99 0.00 ms, worst 0.00 ms");
  for (int i = 1; i <= 200; ++i) stats.Add(i <= 198 ? 0.001 : 0.010 * (i - 197));
  EXPECT_EQ(stats.frames(), 200);
  EXPECT_NEAR(stats.Mean(), (198 * 0.001 + 0.020 + 0.030) / 200, 1e-12);
  EXPECT_NEAR(stats.Percentile(0.99), 0.001, 1e-12);  // 198 of 200 frames stay within 1 ms
  EXPECT_NEAR(stats.Percentile(1), 0.030, 1e-12);
  EXPECT_NEAR(stats.Worst(), 0.030, 1e-12);
  EXPECT_EQ(stats.Summary(), "stats: 200 frames, work mean 1.24 ms, p99 1.00 ms, worst 30.00 ms");
}

}  // namespace
}  // namespace engine
