// The player progress store.
#include "progress/player_pref_controller.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/class_state.h"
#include "platform/log.h"
#include "platform/prefs/memory_pref_store.h"

namespace {

// A function-local static is built at the first call, so static initialisers in other source files
// can use it in any order. It holds null until SetStore or Store() fills it.
std::unique_ptr<engine::PrefStore>& CurrentStore() {
  static std::unique_ptr<engine::PrefStore> store;
  return store;
}

// The keys whose out-of-range value has been logged, for the current store.
std::set<std::string>& ReportedKeys() {
  static std::set<std::string> keys;
  return keys;
}

// A fresh process: the in-memory store (until start-up picks the real one), no flags, no hearts.
[[maybe_unused]] const bool registered = engine::ClassState::Register([] {
  CurrentStore().reset();
  PlayerPrefController::isTimerBoosterLvl = false;
  PlayerPrefController::isHammerBoosterLvl = false;
  PlayerPrefController::isStarBoosterLvl = false;
  PlayerPrefController::hearts = 0;
  PlayerPrefController::firstTimePlay = false;
  ReportedKeys().clear();
});

}  // namespace

// Null is a valid argument: the next Store() call then builds an empty in-memory store.
void PlayerPrefController::SetStore(std::unique_ptr<engine::PrefStore> store) {
  CurrentStore() = std::move(store);
  // A key already logged for the previous store is logged again if its value is out of range in
  // this one.
  ReportedKeys().clear();
}

engine::PrefStore& PlayerPrefController::Store() {
  auto& store = CurrentStore();
  if (!store) store = std::make_unique<engine::MemoryPrefStore>();
  return *store;
}

// Callers never test a write: a failure is the store's to log.
int PlayerPrefController::Read(const char* key) {
  const int stored = Store().GetInt(key, 0);
  const int value = std::clamp(stored, 0, kMaxStoredCount);
  // The range test comes first, so in-range reads leave the set alone, and insert().second is true
  // just for a key's first entry. A key holding -30 reads as 0 and is logged; if it later holds
  // 1,000,000,000 it reads as 999,999,999 with no second line.
  if (value != stored && ReportedKeys().insert(key).second)
    engine::Log::Error("progress: the stored \"" + std::string(key) + "\" is " +
                       std::to_string(stored) + ", outside 0 to " +
                       std::to_string(kMaxStoredCount) + "; it reads as " + std::to_string(value));
  return value;
}
// The value goes in unclamped: after a write of -30 the store holds -30, and it is Read that turns
// it into 0.
void PlayerPrefController::Write(const char* key, int value) {
  Store().SetInt(key, value);
}

// Gathers the set fields first and hands them over in a single SetInts call; separate SetInt calls
// would let a kill fall between two keys.
void PlayerPrefController::Commit(const Change& change) {
  std::vector<engine::PrefStore::IntEntry> entries;
  auto add = [&](const char* key, const std::optional<int>& value) {
    // Presence is tested, not the number, so a field set to 0 is still written.
    if (value) entries.push_back({key, *value});
  };
  add(Player_Coins, change.coins);
  add(Level, change.playerLevels);
  add(Current_Level, change.currentLevel);
  add(Freeze_Power, change.freezePower);
  add(Shuffle_Power, change.shufflePower);
  add(Match_Power, change.matchPower);
  add(Daily_Paid_Day, change.dailyPaidDay);
  if (!entries.empty()) Store().SetInts(entries);
}

int PlayerPrefController::DailyPaidDay() {
  // HasKey tells a missing day from a stored day 0, since Read gives 0 for both. A negative stored
  // day also reads as 0, not -1.
  return Store().HasKey(Daily_Paid_Day) ? Read(Daily_Paid_Day) : -1;
}

int PlayerPrefController::Coins() {
  return Read(Player_Coins);
}
void PlayerPrefController::Coins(int value) {
  Write(Player_Coins, value);
}

int PlayerPrefController::GetLevel() {
  return Read(Level);
}
void PlayerPrefController::SetLevel(int lvl) {
  Write(Level, lvl);
}

int PlayerPrefController::CurrentLevel() {
  return Read(Current_Level);
}
void PlayerPrefController::CurrentLevel(int value) {
  Write(Current_Level, value);
}

int PlayerPrefController::FreezePower() {
  return Read(Freeze_Power);
}
void PlayerPrefController::FreezePower(int value) {
  Write(Freeze_Power, value);
}

int PlayerPrefController::ShufflePower() {
  return Read(Shuffle_Power);
}
void PlayerPrefController::ShufflePower(int value) {
  Write(Shuffle_Power, value);
}

int PlayerPrefController::MatchPower() {
  return Read(Match_Power);
}
void PlayerPrefController::MatchPower(int value) {
  Write(Match_Power, value);
}

// Change has no field for the three lvl boosters, so they are saved one at a time through their
// setters, outside any Commit.
int PlayerPrefController::LvlTimerBooster() {
  return Read(Lvl_Timer_Power);
}
void PlayerPrefController::LvlTimerBooster(int value) {
  Write(Lvl_Timer_Power, value);
}

int PlayerPrefController::LvlStarBooster() {
  return Read(Lvl_Star_Power);
}
void PlayerPrefController::LvlStarBooster(int value) {
  Write(Lvl_Star_Power, value);
}

int PlayerPrefController::LvlMatchBooster() {
  return Read(Lvl_Match_Power);
}
void PlayerPrefController::LvlMatchBooster(int value) {
  Write(Lvl_Match_Power, value);
}
