// daily_board: prints the daily puzzle of a date, its board and the solver's winning moves; with
// --days N, one line for each of N days from that date on, every one proven.
//
//   daily_board --date YYYY-MM-DD [--days N]
//
// Exit status: 0 when every day has its board, 1 when one has none, 2 for a wrong command line.
#include <iostream>
#include <string>

#include "solver/board_text.h"
#include "tools/daily/daily_puzzle.h"

namespace {

constexpr const char* kUsage = "usage: daily_board --date YYYY-MM-DD [--days N]\n";

int Usage(const std::string& problem) {
  std::cerr << "daily_board: " << problem << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<daily::Date> date;
  long days = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--date" || arg == "--days") && i + 1 >= argc) return Usage(arg + " needs a value");
    if (arg == "--date") {
      std::string error;
      date = daily::ParseDate(argv[++i], error);
      if (!date) return Usage("--date: " + error);
    } else if (arg == "--days") {
      const std::string value = argv[++i];
      std::size_t used = 0;
      try {
        days = std::stol(value, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != value.size() || days < 1 || days > 3660)
        return Usage("--days needs a whole number from 1 to 3660, not \"" + value + "\"");
    } else if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    } else {
      return Usage("unknown argument \"" + arg + "\"");
    }
  }
  if (!date) return Usage("--date is missing");
  if (days == 0) {
    const daily::DailyPuzzle p = daily::MakeDailyPuzzle(*date);
    std::cout << daily::Summary(p) << "\n";
    if (!p.error.empty()) return 1;
    std::cout << solver::FormatBoard(p.board) << "proof:\n";
    for (std::size_t i = 0; i < p.proof.moves.size(); ++i)
      std::cout << "  " << i + 1 << ". " << solver::ToString(p.proof.moves[i]) << "\n";
    return 0;
  }
  int failed = 0;
  const long first = daily::DayNumber(*date);
  for (long d = first; d < first + days; ++d) {
    const daily::DailyPuzzle p = daily::MakeDailyPuzzle(daily::FromDayNumber(d));
    std::cout << daily::Summary(p) << "\n";
    failed += !p.error.empty();
  }
  std::cout << days - failed << " of " << days << " days proven\n";
  return failed == 0 ? 0 : 1;
}
