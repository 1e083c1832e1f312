// The streak of days played: one more the next day, the same on a second play that day, back to
// one after a gap; the menu shows it while it is alive.
#include "content/daily/daily_date.h"

#include <gtest/gtest.h>

#include "progress/player_pref_controller.h"
#include "progress/testing/fresh_progress.h"

namespace daily {
namespace {

TEST(DailyStreak, GrowsOnConsecutiveDaysStaysOnTheSameDayAndRestartsAfterAGap) {
  struct Case {
    long lastDay;
    int streak;
    long today;
    int expected;
  };
  const Case cases[] = {
      {100, 3, 101, 4},  // the next day
      {100, 3, 100, 3},  // played again the same day
      {100, 3, 102, 1},  // a day missed
      {100, 3, 99, 1},   // the stored day is after today: the clock went back
      {100, 0, 101, 1},  // a damaged streak of 0 starts again
  };
  for (const Case& c : cases)
    EXPECT_EQ(StreakAfter(c.lastDay, c.streak, c.today), c.expected)
        << c.lastDay << " " << c.streak << " " << c.today;
}

TEST(DailyStreak, IsStoredUnderItsOwnKeysAndShownWhileAlive) {
  FreshProgress();
  engine::PrefStore& store = PlayerPrefController::Store();
  EXPECT_EQ(ShownStreak(500), 0) << "never played";
  EXPECT_EQ(RecordDailyPlay(500), 1);
  EXPECT_EQ(RecordDailyPlay(501), 2);
  EXPECT_EQ(RecordDailyPlay(502), 3);
  EXPECT_EQ(RecordDailyPlay(502), 3);
  EXPECT_EQ(store.GetInt(kStreakKey), 3);
  EXPECT_EQ(store.GetInt(kLastDayKey), 502);
  EXPECT_EQ(ShownStreak(503), 3) << "today's daily not played yet: the streak is still alive";
  EXPECT_EQ(ShownStreak(504), 0) << "a day was missed";
  EXPECT_EQ(RecordDailyPlay(505), 1);
  EXPECT_FALSE(store.HasKey("currentLevel"));
  EXPECT_FALSE(store.HasKey("playerLevels"));
}

TEST(DailyBoard, TheSameDateGivesTheSameLevelAndDealAndWeekendsTheHarderLevels) {
  std::string error;
  const Date friday = *ParseDate("2027-01-01", error), saturday = *ParseDate("2027-01-02", error);
  EXPECT_EQ(DailyLevel(friday), DailyLevel(*ParseDate("2027-01-01", error)));
  EXPECT_EQ(DealSeed(friday, 0), DealSeed(*ParseDate("2027-01-01", error), 0));
  EXPECT_NE(DealSeed(friday, 0), DealSeed(saturday, 0));
  EXPECT_NE(DealSeed(friday, 0), DealSeed(friday, 1));
  for (long day = DayNumber(friday); day < DayNumber(friday) + 28; ++day) {
    const Date d = FromDayNumber(day);
    const int* range = IsWeekend(d) ? kWeekendLevels : kWeekdayLevels;
    EXPECT_GE(DailyLevel(d), range[0]) << ToString(d);
    EXPECT_LE(DailyLevel(d), range[1]) << ToString(d);
  }
}

}  // namespace
}  // namespace daily
