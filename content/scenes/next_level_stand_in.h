// Until the level flow pays out and moves on, the win panel does it: it says which level was
// won and loads the gameplay scene again with the next level.
#pragma once

#include <memory>
#include <span>

#include "platform/operations.h"
#include "platform/routine.h"

namespace content {

struct GameplaySession;

class NextLevelStandIn : public engine::WithOperations<NextLevelStandIn> {
 public:
  std::shared_ptr<GameplaySession> session;
  float delay = 2;  // seconds the win panel shows before the next level

  // The win panel has opened.
  void OnEnable() override;
  // The panel's button, which moves on at once.
  void NextLevel() { MoveOn(); }
  static std::span<const engine::Operation<NextLevelStandIn>> Operations();

 private:
  engine::Routine WaitThenMoveOn();
  void MoveOn();
  bool announced_ = false;
  bool movedOn_ = false;
};

}  // namespace content
