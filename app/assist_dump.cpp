/*
 * Looks up the scene's board help and reports its state as JSON.
 */
#include "app/assist_dump.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "content/assist/board_assist.h"
#include "platform/engine.h"

namespace app {

assist::BoardAssist* Help(engine::Engine& engine) {
  std::vector<assist::BoardAssist*> found;
  engine.FindObjectsOfType(found);
  // If the search finds several, only the first is used.
  return found.empty() ? nullptr : found.front();
}

nlohmann::json AssistDump(engine::Engine& engine) {
  const assist::BoardAssist* help = Help(engine);
  if (!help) return nullptr;
  // Stays JSON null unless a hint is shown, so the `hint` key is present either way.
  nlohmann::json hint = nullptr;
  if (const auto move = help->shownHint()) hint = solver::ToString(*move);
  return {{"hint", hint},
          {"thinking", help->thinking()},
          {"banner", help->bannerShown()},
          {"bannersShown", help->bannersShown()},
          {"canUndo", help->canUndo()}};
}

}  // namespace app
