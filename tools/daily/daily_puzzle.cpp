// Everything here is a function of the date: the date picks the level and the seeds, and the
// process generator, seeded so, deals the board as the game deals it.
#include "tools/daily/daily_puzzle.h"

#include <charconv>
#include <cstdio>

#include "board/goods_kinds.h"
#include "content/scenes/level_library.h"
#include "tools/level_deal.h"

namespace daily {
namespace {

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(year) ? 29 : days[month - 1];
}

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
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !Digits(text, 0, 4, d.year) ||
      !Digits(text, 5, 2, d.month) || !Digits(text, 8, 2, d.day)) {
    error = "\"" + text + "\" is not a date written YYYY-MM-DD";
    return std::nullopt;
  }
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

long DayNumber(const Date& date) {
  long days = 0;
  for (int y = 1970; y < date.year; ++y) days += LeapYear(y) ? 366 : 365;
  for (int m = 1; m < date.month; ++m) days += DaysIn(date.year, m);
  return days + date.day - 1;
}

Date FromDayNumber(long days) {
  Date d{1970, 1, 1};
  while (days >= (LeapYear(d.year) ? 366 : 365)) days -= LeapYear(d.year++) ? 366 : 365;
  while (days >= DaysIn(d.year, d.month)) days -= DaysIn(d.year, d.month++);
  d.day = int(days) + 1;
  return d;
}

int Weekday(const Date& date) { return int((DayNumber(date) + 3) % 7); }  // 1970-01-01: Thursday

bool IsWeekend(const Date& date) { return Weekday(date) >= 5; }

DailyPuzzle MakeDailyPuzzle(const Date& date, solver::SolveLimits limits) {
  DailyPuzzle p;
  p.date = date;
  const long day = DayNumber(date);
  const int* range = IsWeekend(date) ? kWeekendLevels : kWeekdayLevels;
  p.level = range[0] + int(Mix(std::uint64_t(day)) % std::uint64_t(range[1] - range[0] + 1));
  const auto loaded =
      content::LevelLibrary::Embedded().LoadFirstGood(p.level, {kGoodsKindsOffered});
  if (!loaded) {
    p.error = "no shipped level loads";
    return p;
  }
  p.level = loaded->level;
  p.levelTime = loaded->desc.levelTime;
  for (p.deal = 0; p.deal < kMaxDeals; ++p.deal) {
    p.seed = Mix(std::uint64_t(day) * kMaxDeals + std::uint64_t(p.deal)) >> 1;
    const LevelDeal dealt = DealLevel(loaded->desc, kGoodsKindsOffered, p.seed);
    if (!dealt.error.empty()) continue;
    p.board = dealt.board;
    p.proof = solver::Solve(p.board, limits);
    if (p.proof.status == solver::SolveResult::Won &&
        solver::EstimatedSeconds(p.proof.moves) <= p.levelTime)
      return p;
  }
  p.error = "none of the day's " + std::to_string(kMaxDeals) + " deals was proven winnable in time";
  return p;
}

std::string Summary(const DailyPuzzle& p) {
  std::string line = ToString(p.date) + " (" + kWeekdays[Weekday(p.date)] + "): level " +
                     std::to_string(p.level) + ", deal " + std::to_string(p.deal) + ", seed " +
                     std::to_string(p.seed);
  if (!p.error.empty()) return line + ": " + p.error;
  char tail[96];
  std::snprintf(tail, sizeof tail, ", won in %zu moves, about %.0f s of %.0f s",
                p.proof.moves.size(), solver::EstimatedSeconds(p.proof.moves), double(p.levelTime));
  return line + tail;
}

}  // namespace daily
