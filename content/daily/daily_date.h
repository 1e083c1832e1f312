// The day's puzzle as a function of the date alone: the date picks a shipped level (a harder one
// on weekends) and the seeds of its deals, so every player gets the same board that day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace daily {

struct Date {
  int year = 0, month = 0, day = 0;
  bool operator==(const Date&) const = default;
};

// "YYYY-MM-DD" of a day that exists (1970 to 9999), or nullopt with `error` naming what is wrong.
std::optional<Date> ParseDate(const std::string& text, std::string& error);
std::string ToString(const Date& date);
// Days since 1970-01-01, and back.
long DayNumber(const Date& date);
Date FromDayNumber(long days);
// 0 Monday ... 6 Sunday.
int Weekday(const Date& date);
const char* WeekdayName(const Date& date);
bool IsWeekend(const Date& date);

// The levels a day's board is drawn from: weekdays the middle of the road, weekends its later,
// harder stretch.
inline constexpr int kWeekdayLevels[2] = {6, 15};
inline constexpr int kWeekendLevels[2] = {16, 25};
// Deals tried, one seed after the other, before a day is declared without a board.
inline constexpr int kMaxDeals = 8;

// The level (1-based) the date asks for, before the library stands in a good one for a broken file.
int DailyLevel(const Date& date);
// The process generator's seed for the date's deal number `deal` (0 first).
std::uint64_t DealSeed(const Date& date, int deal);

// ---------------------------------------------------------------- the streak of days played

inline constexpr const char* kLastDayKey = "dailyLastDay";  // day number of the last daily played
inline constexpr const char* kStreakKey = "dailyStreak";

// The streak after playing on `today`: one more the day after the last, unchanged on the same
// day, back to 1 after a gap (or when the stored day is later than today: a clock set back).
int StreakAfter(long lastDay, int streak, long today);
// Records a play of today's daily in the store and returns the streak.
int RecordDailyPlay(long today);
// The streak the menu shows on `today`: alive while the last play was today or yesterday.
int ShownStreak(long today);

}  // namespace daily
