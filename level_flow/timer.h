// The level countdown: the level's time plus the pre-level bonus, counted down in game time
// while it runs, shown as minutes and seconds, and the time-out panel once it is used up.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Text;
}

class Timer : public engine::Component {
 public:
  // The pre-level timer booster's bonus.
  static constexpr float kBoosterSeconds = 15;
  // The countdown ticks audibly through its last seconds.
  static constexpr float kTickSeconds = 10;

  float timeRemaining = 10;  // seconds
  bool timerIsRunning = false;
  engine::Ref<engine::Text> timeText;

  // Takes the current level's time; the game controller has activated the level by then.
  void Start() override;
  void Update() override;
  // "{0:00}:{1:00}" of whole minutes and whole seconds, rounded down; 00:00 below zero.
  void DisplayTime(float timeToDisplay);
};
