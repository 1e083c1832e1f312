// The scenario runner's board help commands: they wait on the help's own state, never on a
// clock, so a script shows the same frames on every machine.
#include <cmath>
#include <vector>

#include "app/assist_dump.h"
#include "app/game_session.h"
#include "app/scenario.h"
#include "board/level_controller.h"
#include "content/assist/board_assist.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/engine.h"

namespace app {
namespace {

// Far past a landing, a clear, a back row and the answer's frames: a board still moving is stuck.
constexpr double kLongestSettle = 20;

}  // namespace

namespace {
bool Won() {
  const LevelController* level = LevelController::Instance.get();
  return level && level->winStarted();
}
}  // namespace

// A won board has nothing left to settle or hint.
std::string ScenarioRunner::Settle() {
  const long cap = long(std::ceil(kLongestSettle / frame_));
  for (long i = 0; i <= cap; ++i) {
    const assist::BoardAssist* help = Help(session_.engine());
    if (!help) return "settle: there is no board help in this scene";
    if (help->settled() || Won()) return {};
    Frame();
  }
  return "settle: the board did not come to rest in 20 s";
}

std::string ScenarioRunner::FollowHint() {
  if (std::string e = Settle(); !e.empty()) return e;
  if (Won()) return {};
  ScenarioCommand press;
  press.kind = ScenarioCommand::Kind::Button;
  press.name = "HintButton";
  if (std::string e = RunOne(press); !e.empty()) return e;
  Frame();
  if (session_.engine().Get<engine::ads::SimulatedAdNetwork>().fullScreenShowing())
    if (std::string e = AdWatch(); !e.empty()) return "follow-hint: " + e;
  const long cap = long(std::ceil(kLongestSettle / frame_));
  std::optional<solver::Move> move;
  for (long i = 0; i <= cap && !move; ++i) {
    const assist::BoardAssist* help = Help(session_.engine());
    if (!help) return "follow-hint: there is no board help in this scene";
    move = help->shownHint();
    if (!move && !help->hintAsked()) break;  // no line within the search's bound
    if (!move) Frame();
  }
  if (!move) return "follow-hint: no hint came";
  ScenarioCommand drag;
  drag.kind = ScenarioCommand::Kind::DragSlot;
  drag.args = {double(move->fromRack), double(move->fromSlot), double(move->toRack),
               double(move->toSlot)};
  if (std::string e = RunOne(drag); !e.empty()) return e;
  return Settle();
}

}  // namespace app
