// For tests: a fresh installation's progress (an empty in-memory store) and a fresh process's
// flags and hearts, so every test starts where a new player does.
#pragma once

#include <memory>

#include "platform/prefs/memory_pref_store.h"
#include "progress/player_pref_controller.h"

inline void FreshProgress() {
  PlayerPrefController::SetStore(std::make_unique<engine::MemoryPrefStore>());
  PlayerPrefController::isTimerBoosterLvl = false;
  PlayerPrefController::isHammerBoosterLvl = false;
  PlayerPrefController::isStarBoosterLvl = false;
  PlayerPrefController::hearts = 0;
  PlayerPrefController::firstTimePlay = false;
}
