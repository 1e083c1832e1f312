// The countdown on its own: the caption's format, the level's time and the booster's bonus at
// start, the frame step down to zero, and the time-out one frame later.
#include "level_flow/timer.h"

#include <gtest/gtest.h>

#include <memory>

#include "audio/sound_manager.h"
#include "level_flow/game_controller.h"
#include "platform/present/audio_system.h"
#include "platform/present/text.h"
#include "platform/testing/engine_fixture.h"
#include "progress/player_pref_controller.h"

namespace {

class TimerTest : public engine::EngineFixture {
 protected:
  Timer* timer = nullptr;
  engine::Object* panel = nullptr;

  // A controller with its time-out panel, and the timer on a later object, so it starts after.
  void Make() {
    Build([&](engine::Engine& e) {
      auto tick = std::make_shared<engine::AudioClip>();
      tick->name = "tick";
      tick->samples.assign(2000, 0.0f);
      BuildSoundManager(e).tick = tick;
      auto& game = e.CreateObject("GameController").AddComponent<GameController>();
      panel = &e.CreateObject("TimerPanel");
      panel->SetActive(false);
      game.timerPanel = panel;
      engine::Object& o = e.CreateObject("Timer");
      timer = &o.AddComponent<Timer>();
      timer->timeText = &o.AddComponent<engine::Text>();
      game.timer = timer;
    });
  }
  std::string Caption() const { return timer->timeText->text; }
};

TEST_F(TimerTest, TheCaptionShowsWholeMinutesAndSecondsRoundedDown) {
  Make();
  const std::pair<float, const char*> cases[] = {
      {300, "05:00"}, {299.99f, "04:59"}, {59.9f, "00:59"}, {31, "00:31"}, {0.4f, "00:00"},
      {0, "00:00"},   {-3, "00:00"},      {6000, "100:00"}, {315, "05:15"}};
  for (const auto& [seconds, shown] : cases) {
    timer->DisplayTime(seconds);
    EXPECT_EQ(Caption(), shown) << seconds;
  }
}

TEST_F(TimerTest, WithoutALevelItStartsFromItsOwnTimeAndTheBoosterAddsFifteenOnce) {
  PlayerPrefController::isTimerBoosterLvl = true;
  Make();
  Step();
  EXPECT_FLOAT_EQ(timer->timeRemaining, 25);
  EXPECT_EQ(Caption(), "00:25");
  EXPECT_FALSE(PlayerPrefController::isTimerBoosterLvl);
  EXPECT_FALSE(timer->timerIsRunning) << "the first touch starts it";
}

TEST_F(TimerTest, ALastFrameLongerThanTheTimeLeftShowsZeroAndTimesOutOnTheNextFrame) {
  Make();
  Step();
  timer->timeRemaining = 0.01f;
  timer->timerIsRunning = true;
  Step(0.02f);
  EXPECT_EQ(Caption(), "00:00");
  EXPECT_TRUE(timer->timerIsRunning);
  EXPECT_FALSE(panel->activeSelf());
  Step(0.02f);
  EXPECT_FLOAT_EQ(timer->timeRemaining, 0);
  EXPECT_FALSE(timer->timerIsRunning);
  EXPECT_TRUE(panel->activeSelf());
  // Stopped, it stays: the panel opens once.
  panel->SetActive(false);
  RunFor(1);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(TimerTest, AContinueCountsDownFromThirtyOneSeconds) {
  Make();
  Step();
  timer->timeRemaining = GameController::kContinueSeconds;
  timer->timerIsRunning = true;
  Step();
  EXPECT_EQ(Caption(), "00:30");
  RunFor(10);
  EXPECT_EQ(Caption(), "00:20");
}

// The last ten seconds tick once each as the caption changes, 09 to 00; none before, none at
// the time-out, and none while the countdown stands still.
TEST_F(TimerTest, TheLastTenSecondsTickOnceEach) {
  Make();
  Step();
  timer->timeRemaining = 12.5f;
  timer->timerIsRunning = true;
  auto ticks = [&] { return engine.Get<engine::AudioSystem>().recording().PlayCount("tick"); };
  RunFor(2.4f);
  EXPECT_EQ(ticks(), 0);
  EXPECT_EQ(Caption(), "00:10");
  RunFor(0.2f);
  EXPECT_EQ(ticks(), 1);
  EXPECT_EQ(Caption(), "00:09");
  timer->timerIsRunning = false;
  RunFor(3);
  EXPECT_EQ(ticks(), 1);
  timer->timerIsRunning = true;
  RunFor(11);
  EXPECT_EQ(ticks(), 10);
  EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
