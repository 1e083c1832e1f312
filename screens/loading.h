// The consent screen of a first start: it stores the non-personalised-ads answer, starts the
// ad service and moves on by itself after 7 seconds. It takes no input.
#pragma once

#include <optional>
#include <span>

#include "platform/operations.h"

class Loading : public engine::WithOperations<Loading> {
 public:
  void Start() override;
  void Inialize();
  void StarNextScene();
  // Seconds until the screen moves on by itself, for dumps; none before the SDK is started.
  std::optional<double> secondsLeft() const;
  // By name, for the delayed call.
  static std::span<const engine::Operation<Loading>> Operations();

 private:
  double nextSceneAt_ = -1;  // game time
};
