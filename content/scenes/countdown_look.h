// The countdown's look: frost over the timer and the board with a bar of the time left while a
// freeze holds the countdown, and a red pulse of the timer in its last seconds.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Object;
class Text;
}  // namespace engine

class Timer;

class CountdownLook : public engine::Component {
 public:
  static constexpr float kWarningSeconds = 10;  // the pulse runs from here down to 0
  static constexpr float kFadeSeconds = 0.3f;   // the frost grows in and melts away

  engine::Ref<Timer> timer;
  // The freeze button is not interactable exactly while a freeze runs.
  engine::Ref<engine::Button> freezeButton;
  float freezeSeconds = 20;
  engine::Ref<engine::Object> frost;           // everything the freeze shows; active while it runs
  engine::Ref<engine::CanvasGroup> frostFade;  // on `frost`: it grows in and melts away
  engine::Ref<engine::Image> timeLeft;         // the bar, filled by the share of the freeze left
  engine::Ref<engine::Object> clock;           // the timer display, which pulses
  engine::Ref<engine::Text> timeText;

  bool frozen() const { return frozen_; }
  bool warning() const { return warning_; }
  // The share of the freeze still to run, 1 at its start.
  float freezeLeft() const;

  void Start() override;
  void Update() override;

 private:
  void ShowFreeze(float dt);
  void ShowCountdown();

  bool frozen_ = false;
  bool warning_ = false;
  float frozenFor_ = 0;  // seconds since the freeze began
  float fade_ = 0;       // 0 (no frost) to 1 (full frost)
  float pulse_ = 0;      // seconds into the warning
};
