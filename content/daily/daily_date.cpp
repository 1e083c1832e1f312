// Calendar arithmetic of our own (no clock, no time zone): the date comes from the platform.
#include "content/daily/daily_date.h"

#include <charconv>
#include <cstdio>

#include "progress/player_pref_controller.h"
#include "solver/mix.h"

namespace daily {
namespace {

using solver::Mix;

// The Gregorian rule: 2000 is a leap year through the 400 clause, 2100 is not.
bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `month` must be 1 to 12, since it indexes the table.
int DaysIn(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(year) ? 29 : days[month - 1];
}

// The caller makes sure that `count` characters exist from `at`. All of them must be consumed, so
// "1a" fails.
bool Digits(const std::string& text, std::size_t at, std::size_t count, int& out) {
  const char* first = text.data() + at;
  auto [end, ec] = std::from_chars(first, first + count, out);
  return ec == std::errc() && end == first + count;
}

constexpr const char* kWeekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                     "Friday", "Saturday", "Sunday"};

}  // namespace

std::optional<Date> ParseDate(const std::string& text, std::string& error) {
  Date d;
  // The length test comes first, so the indexing and the three Digits calls stay inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !Digits(text, 0, 4, d.year) ||
      !Digits(text, 5, 2, d.month) || !Digits(text, 8, 2, d.day)) {
    error = "\"" + text + "\" is not a date written YYYY-MM-DD";
    return std::nullopt;
  }
  // The month is checked before DaysIn uses it as an index. A field such as "-1" gets through
  // Digits and is turned away here.
  if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1 ||
      d.day > DaysIn(d.year, d.month)) {
    error = text + ": no such day (1970-01-01 to 9999-12-31)";
    return std::nullopt;
  }
  return d;
}

std::string ToString(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

// 1970-01-01 is day 0 and 1970-02-01 is day 31: 31 days of January, plus 1, minus 1.
long DayNumber(const Date& date) {
  long days = 0;
  for (int y = 1970; y < date.year; ++y) days += LeapYear(y) ? 366 : 365;
  for (int m = 1; m < date.month; ++m) days += DaysIn(date.year, m);
  return days + date.day - 1;
}

// Expects `days` from 0 up. Each loop takes off the length of the current year or month, then
// steps on: day 31 loses January's 31 and leaves 0, which is 1 February.
Date FromDayNumber(long days) {
  Date d{1970, 1, 1};
  while (days >= (LeapYear(d.year) ? 366 : 365)) days -= LeapYear(d.year++) ? 366 : 365;
  while (days >= DaysIn(d.year, d.month)) days -= DaysIn(d.year, d.month++);
  d.day = int(days) + 1;
  return d;
}

int Weekday(const Date& date) { return int((DayNumber(date) + 3) % 7); }  // 1970-01-01: Thursday

const char* WeekdayName(const Date& date) { return kWeekdays[Weekday(date)]; }

bool IsWeekend(const Date& date) { return Weekday(date) >= 5; }

// Both ends of the range can come up: on a weekday the remainder is 0 to 9, giving levels 6 to 15.
int DailyLevel(const Date& date) {
  const long day = DayNumber(date);
  const int* range = IsWeekend(date) ? kWeekendLevels : kWeekdayLevels;
  return range[0] + int(Mix(std::uint64_t(day)) % std::uint64_t(range[1] - range[0] + 1));
}

// Each day owns kMaxDeals inputs in a row, day 1 having 8 to 15, so days never share one while
// `deal` stays below kMaxDeals. The shift clears the top bit.
std::uint64_t DealSeed(const Date& date, int deal) {
  return Mix(std::uint64_t(DayNumber(date)) * kMaxDeals + std::uint64_t(deal)) >> 1;
}

int StreakAfter(long lastDay, int streak, long today) {
  if (lastDay == today && streak > 0) return streak;
  if (lastDay == today - 1 && streak > 0) return streak + 1;
  return 1;
}

// With nothing stored, -2 stands in as the last day: even on day 0 it is neither today nor
// yesterday, so the streak starts at 1.
int RecordDailyPlay(long today) {
  engine::PrefStore& store = PlayerPrefController::Store();
  const bool played = store.HasKey(kLastDayKey);
  const int streak =
      StreakAfter(played ? store.GetInt(kLastDayKey) : -2, store.GetInt(kStreakKey), today);
  // The day and the streak change together: one transaction, as every player action's writes.
  const engine::PrefStore::IntEntry entries[] = {{kLastDayKey, int(today)}, {kStreakKey, streak}};
  store.SetInts(entries);
  return streak;
}

// Only reads: a broken streak shows as 0 but stays stored until RecordDailyPlay replaces it.
int ShownStreak(long today) {
  const engine::PrefStore& store = PlayerPrefController::Store();
  if (!store.HasKey(kLastDayKey)) return 0;
  const long last = store.GetInt(kLastDayKey);
  return last == today || last == today - 1 ? store.GetInt(kStreakKey) : 0;
}

}  // namespace daily
