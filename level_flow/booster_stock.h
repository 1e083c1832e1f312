// The in-level boosters' stocks in the progress store ("freezePower", "shufflePower",
// "matchPower"): one read and one write for whichever booster, so no caller switches on the kind.
#pragma once

#include "level_flow/powerups_type.h"
#include "progress/player_pref_controller.h"

int StockOf(PowerupsType type);
// The stock written now, on its own.
void SetStock(PowerupsType type, int value);
// The stock put into `change`, to be stored as one transaction with the rest of it.
void SetStock(PowerupsType type, int value, PlayerPrefController::Change& change);
