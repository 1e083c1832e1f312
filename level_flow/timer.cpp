// The countdown's frame step follows the level flow's order: the time-out fires on the frame
// after the one whose subtraction reached zero, which already shows 00:00.
#include "level_flow/timer.h"

#include <cmath>
#include <cstdio>

#include "board/board_sound.h"
#include "board/level_controller.h"
#include "level_flow/game_controller.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/text.h"
#include "progress/player_pref_controller.h"

void Timer::Start() {
  if (const LevelController* level = LevelController::Instance.get())
    timeRemaining = level->levelTime;
  if (PlayerPrefController::isTimerBoosterLvl) {
    timeRemaining += kBoosterSeconds;
    PlayerPrefController::isTimerBoosterLvl = false;
  }
  DisplayTime(timeRemaining);
}

void Timer::Update() {
  if (!timerIsRunning) return;
  if (timeRemaining > 0) {
    const float before = timeRemaining;
    timeRemaining -= engine().deltaTime();
    DisplayTime(timeRemaining);
    // The last ten seconds tick as the caption changes, from 09 down to 00.
    if (timeRemaining > 0 && timeRemaining < kTickSeconds &&
        std::floor(timeRemaining) < std::floor(before))
      PlayBoardSfx(&SoundManager::tick);
    return;
  }
  timeRemaining = 0;
  DisplayTime(0);
  // The last triple went in before the time ran out and is still landing or clearing: that is
  // a win, whose sequence stops the countdown once the clear ends. Until then the time-out
  // waits, asked again each frame, in case the player takes an item of that triple back.
  if (const LevelController* level = LevelController::Instance.get();
      level && level->WinIsCertain())
    return;
  timerIsRunning = false;
  if (GameController* game = GameController::instance.get(); game && game->timerPanel)
    game->timerPanel->SetActive(true);
}

void Timer::DisplayTime(float timeToDisplay) {
  if (!timeText) return;
  if (timeToDisplay < 0) timeToDisplay = 0;
  const int minutes = int(std::floor(timeToDisplay / 60));
  const int seconds = int(std::floor(std::fmod(timeToDisplay, 60.0f)));
  // Room for any int: the caption's own sizing keeps it in its box.
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  timeText->text = text;
}
