/*
 * Shares one process-wide day string between SetToday and Today; SystemToday formats the clock's
 * local date without storing it.
 */
#include "platform/calendar.h"

#include <ctime>

namespace engine {
namespace {

std::string& Day() {
  // Built on first use, so it is ready whenever it is called.
  static std::string day;
  return day;
}

}  // namespace

const std::string& Calendar::Today() { return Day(); }

void Calendar::SetToday(std::string day) { Day() = std::move(day); }

std::string Calendar::SystemToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace engine
