// The headless frame loop: the caller says how long each frame lasts, so a test or a tool
// runs game time as fast as it likes and never waits on the clock.
#pragma once

#include "platform/engine.h"

namespace engine {

class HeadlessLoop {
 public:
  static constexpr float kDefaultFrame = 1.0f / 60.0f;

  explicit HeadlessLoop(Engine& engine) : engine_(engine) {}

  void StepFrame(float seconds = kDefaultFrame) { engine_.Step(seconds); }
  // Runs `seconds` in frames of `frame`; a remainder shorter than a frame is the last frame.
  // Returns the number of frames run.
  int RunFor(float seconds, float frame = kDefaultFrame);

 private:
  Engine& engine_;
};

}  // namespace engine
