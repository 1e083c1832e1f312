#include "content/scenes/daily_entry.h"

#include <string>

#include "content/daily/daily_date.h"
#include "level_flow/game_controller.h"
#include "platform/calendar.h"
#include "platform/log.h"
#include "platform/present/text.h"
#include "screens/main_menu.h"

namespace content {
namespace {

// Today, or nullopt with the fault logged (the platform gave no date, or one we cannot read).
std::optional<daily::Date> Today() {
  std::string error;
  std::optional<daily::Date> date = daily::ParseDate(engine::Calendar::Today(), error);
  if (!date) engine::Log::Error("Daily: today's date " + error);
  return date;
}

}  // namespace

std::span<const engine::Operation<DailyEntry>> DailyEntry::Operations() {
  static constexpr engine::Operation<DailyEntry> table[] = {{"PlayDaily", &DailyEntry::PlayDaily}};
  return table;
}

std::string DailyEntry::StreakCaption(int streak) {
  if (streak <= 0) return "Play today's board";
  return "Streak: " + std::to_string(streak) + (streak == 1 ? " day" : " days");
}

void DailyEntry::Start() {
  GameController::daily.on = false;  // back on the menu, the next Play is the next level again
  std::string error;
  const std::optional<daily::Date> date =
      daily::ParseDate(engine::Calendar::Today(), error);  // quiet: the button reports it
  if (engine::Text* text = streakTxt.get())
    text->text = StreakCaption(date ? daily::ShownStreak(daily::DayNumber(*date)) : 0);
}

void DailyEntry::PlayDaily() {
  const std::optional<daily::Date> date = Today();
  MainMenu* m = menu.get();
  if (!date || !m) return;
  GameController::daily = {true, daily::DailyLevel(*date), daily::DealSeed(*date, 0),
                           int(daily::DayNumber(*date))};
  const int streak = daily::RecordDailyPlay(daily::DayNumber(*date));
  if (engine::Text* text = streakTxt.get()) text->text = StreakCaption(streak);
  engine::Log::Info("Daily " + daily::ToString(*date) + ": level " +
                    std::to_string(GameController::daily.level) + ", streak " +
                    std::to_string(streak));
  m->Play();
}

}  // namespace content
