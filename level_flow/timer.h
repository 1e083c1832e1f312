// The level countdown, as far as the board drives it: the board's first press sets it running.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Text;
}

class Timer : public engine::Component {
 public:
  float timeRemaining = 10;  // seconds
  bool timerIsRunning = false;
  engine::Ref<engine::Text> timeText;
};
