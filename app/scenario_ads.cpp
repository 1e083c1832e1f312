// The scenario runner's advert commands: they drive the simulated network the way a player
// does, through the pointer on the advert's own close button and card.
#include <cmath>

#include "ads/ads_manager.h"
#include "app/game_session.h"
#include "app/scenario.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/engine.h"

namespace app {
namespace {

// No load or watch takes this long; a script that waits longer is stuck.
constexpr double kLongestAdWait = 600;

engine::ads::SimulatedAdNetwork& Network(GameSession& session) {
  return session.engine().Get<engine::ads::SimulatedAdNetwork>();
}

}  // namespace

std::string ScenarioRunner::RunAdCommand(const ScenarioCommand& c) {
  switch (c.kind) {
    case ScenarioCommand::Kind::Ads:
      session_.NoteCommand(CommandLine(c));
      return Network(session_).settings().Apply(c.name);
    case ScenarioCommand::Kind::AdWait:
      return AdWait();
    case ScenarioCommand::Kind::AdWatch:
      return AdWatch();
    case ScenarioCommand::Kind::AdClose:
      return AdClose();
    case ScenarioCommand::Kind::AdClick:
      return AdClick();
    case ScenarioCommand::Kind::AdCall: {
      AdsManager* ads = AdsManager::instance.get();
      if (!ads) return "there is no ad service in this scene";
      session_.NoteCommand(CommandLine(c));
      ads->Call(c.name);
      return {};
    }
    default:
      return {};
  }
}

std::string ScenarioRunner::AdWait() {
  engine::ads::SimulatedAdNetwork& network = Network(session_);
  const long cap = long(std::ceil(kLongestAdWait / frame_));
  Frame();  // a load asked for in the frame to come counts too
  for (long i = 0; network.HasPendingLoads(); ++i) {
    if (i == cap) return "ad-wait: ad loads still under way after 600 s";
    Frame();
  }
  Frame();  // the last answer reaches the service at the start of the next frame
  return {};
}

std::string ScenarioRunner::AdWatch() {
  engine::ads::SimulatedAdNetwork& network = Network(session_);
  if (!network.fullScreenShowing()) return "ad-watch: no advert is on screen";
  const long cap = long(std::ceil(kLongestAdWait / frame_));
  for (long i = 0; network.showingSeconds() + 1e-5 < network.settings().watchSeconds ||
                   !network.showingPaidOrUnpaying();
       ++i) {
    if (i == cap) return "ad-watch: the advert did not finish in 600 s";
    Frame();
  }
  Frame();  // the reward reaches the game
  return AdClose();
}

std::string ScenarioRunner::AdClose() {
  engine::ads::SimulatedAdNetwork& network = Network(session_);
  if (!network.covering()) return "ad-close: no advert is on screen";
  const engine::Vec2 at = network.CloseButtonCentre();
  Press(at.x, at.y);
  Release(at.x, at.y);
  Frame();  // the closing reaches the service
  return {};
}

std::string ScenarioRunner::AdClick() {
  engine::ads::SimulatedAdNetwork& network = Network(session_);
  // A card just opened takes no click (a tap then was meant for the screen beneath): look at it
  // first, as a player who means to click does.
  while (network.fullScreenShowing() &&
         network.showingSeconds() < engine::ads::SimulatedAdNetwork::kClickGuardSeconds)
    Frame();
  const std::optional<engine::Vec2> at = network.ClickPoint();
  if (!at) return "ad-click: no advert is on screen to click";
  Press(at->x, at->y);
  Release(at->x, at->y);
  Frame();  // the click reaches the service
  return {};
}

}  // namespace app
