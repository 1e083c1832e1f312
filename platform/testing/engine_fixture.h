// A test fixture around a headless engine: build a scene, step time, read the log.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/headless/headless_loop.h"
#include "platform/testing/log_capture.h"

namespace engine {

class EngineFixture : public ::testing::Test {
 protected:
  LogCapture log;  // first: it outlives the engine, so teardown lines are captured too
  Engine engine;
  HeadlessLoop loop{engine};

  // Builds a scene outside the build list; its objects wake when the builder returns.
  void Build(const SceneBuilder& builder, std::string name = "Test") {
    engine.BuildScene(std::move(name), builder);
  }
  void Step(float seconds = HeadlessLoop::kDefaultFrame) { loop.StepFrame(seconds); }
  int RunFor(float seconds, float frame = HeadlessLoop::kDefaultFrame) {
    return loop.RunFor(seconds, frame);
  }
};

}  // namespace engine
