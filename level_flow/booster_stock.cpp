/*
 * Turns a booster kind into its own counter in the progress store, with one switch for reads, one
 * for immediate writes and one for the member of a pending change.
 */
#include "level_flow/booster_stock.h"

namespace {
using Prefs = PlayerPrefController;

std::optional<int> PlayerPrefController::Change::*Field(PowerupsType type) {
  switch (type) {
    case PowerupsType::Freeze:
      return &Prefs::Change::freezePower;
    case PowerupsType::Shuffle:
      return &Prefs::Change::shufflePower;
    case PowerupsType::Match:
      return &Prefs::Change::matchPower;
  }
  // Reached only by a value outside the three enumerators; a real member keeps `change.*` valid.
  return &Prefs::Change::freezePower;
}
}  // namespace

int StockOf(PowerupsType type) {
  switch (type) {
    case PowerupsType::Freeze:
      return Prefs::FreezePower();
    case PowerupsType::Shuffle:
      return Prefs::ShufflePower();
    case PowerupsType::Match:
      return Prefs::MatchPower();
  }
  return 0;
}

void SetStock(PowerupsType type, int value) {
  switch (type) {
    case PowerupsType::Freeze:
      return Prefs::FreezePower(value);
    case PowerupsType::Shuffle:
      return Prefs::ShufflePower(value);
    case PowerupsType::Match:
      return Prefs::MatchPower(value);
  }
}

// Only fills the optional; nothing reaches the store until the caller commits `change`.
void SetStock(PowerupsType type, int value, PlayerPrefController::Change& change) {
  change.*Field(type) = value;
}
