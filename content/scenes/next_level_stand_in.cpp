// One log line for the win, then the next level, wrapping after the last.
#include "content/scenes/next_level_stand_in.h"

#include <string>

#include "content/scenes/game_scenes.h"
#include "content/scenes/gameplay_scene.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace content {

void NextLevelStandIn::OnEnable() {
  if (!announced_ && session) {
    announced_ = true;
    engine::Log::Info("Level " + std::to_string(session->shown) + " won");
  }
  StartRoutine(WaitThenMoveOn());
}

std::span<const engine::Operation<NextLevelStandIn>> NextLevelStandIn::Operations() {
  static constexpr engine::Operation<NextLevelStandIn> table[] = {
      {"NextLevel", &NextLevelStandIn::NextLevel}};
  return table;
}

engine::Routine NextLevelStandIn::WaitThenMoveOn() {
  co_await engine::WaitForSeconds{delay};
  MoveOn();
}

void NextLevelStandIn::MoveOn() {
  // The button and the wait can both arrive; the scene loads once.
  if (movedOn_ || !session || !session->levels) return;
  movedOn_ = true;
  session->level = session->levels->Wrap(session->shown + 1);
  // Loaded from the next frame: a press made between frames would otherwise switch the scene
  // at once, freeing the button while it is still calling its listeners.
  engine::Engine& e = engine();
  e.Post([&e] { e.LoadScene(kGameplayScene); });
}

}  // namespace content
