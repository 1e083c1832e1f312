// The menu's way into the day's puzzle: the Daily button and the streak of days played in a row
// under it. Today comes from the platform's calendar.
#pragma once

#include <span>
#include <string>

#include "platform/operations.h"
#include "platform/ref.h"

class MainMenu;

namespace engine {
class Text;
}

namespace content {

class DailyEntry : public engine::WithOperations<DailyEntry> {
 public:
  engine::Ref<MainMenu> menu;
  engine::Ref<engine::Text> streakTxt;

  static std::span<const engine::Operation<DailyEntry>> Operations();
  void Start() override;
  // Deals today's board in the gameplay scene and counts today in the streak.
  void PlayDaily();

  // "Streak: 3 days", "Streak: 1 day", or the invitation before the first.
  static std::string StreakCaption(int streak);
};

}  // namespace content
