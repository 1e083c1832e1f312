// Today's date as the platform gives it: the app fills it from the system clock at start (or
// from --date), so game code never reads a clock and a test or script can name the day.
#pragma once

#include <string>

namespace engine {

class Calendar {
 public:
  // "YYYY-MM-DD"; empty until the app has set it.
  static const std::string& Today();
  static void SetToday(std::string day);
  // The local date of the system clock, "YYYY-MM-DD".
  static std::string SystemToday();
};

}  // namespace engine
