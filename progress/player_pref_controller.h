// The player's lasting progress (coins, levels, booster stocks) over the preference store, and
// the few values that live only as long as the process.
#pragma once

#include <memory>
#include <optional>

#include "platform/prefs/pref_store.h"

// A static class: every property reads or writes the store at each use, with nothing cached,
// so whatever another screen wrote a moment ago is what the next read sees. A property is a
// pair of same-named functions: Coins() reads, Coins(value) writes.
class PlayerPrefController {
 public:
  PlayerPrefController() = delete;

  // The store is chosen once at start-up (the game's SQLite store); until then, and in tests,
  // it is an in-memory store. The keys other screens read and write directly ("NPA",
  // "isStopTheMusic", ...) go through Store() too, so the whole game shares one store. A
  // reference from Store() lasts until the next SetStore.
  static void SetStore(std::unique_ptr<engine::PrefStore> store);
  static engine::PrefStore& Store();

  // Every stored counter reads as a whole number from 0 to kMaxStoredCount, so a caption or a
  // sum over it (a level number plus one, coins plus a reward) never overflows. A value outside
  // (a hand-edited or damaged store) is logged once per key and read as the nearest bound; the
  // store itself keeps what it holds until the game writes the key again.
  static constexpr int kMaxStoredCount = 999'999'999;

  static int Coins();
  static void Coins(int value);
  static int GetLevel();
  static void SetLevel(int lvl);
  static int CurrentLevel();
  static void CurrentLevel(int value);
  static int FreezePower();
  static void FreezePower(int value);
  static int ShufflePower();
  static void ShufflePower(int value);
  static int MatchPower();
  static void MatchPower(int value);
  static int LvlTimerBooster();
  static void LvlTimerBooster(int value);
  static int LvlStarBooster();
  static void LvlStarBooster(int value);
  static int LvlMatchBooster();
  static void LvlMatchBooster(int value);

  // What one player action changes (a win: coins, "currentLevel" and "playerLevels"; a
  // purchase: coins and a stock), written as one transaction, so a kill at any moment leaves
  // the store as it was before the action or after it, whole. Unset entries are not written.
  struct Change {
    std::optional<int> coins, playerLevels, currentLevel;
    std::optional<int> freezePower, shufflePower, matchPower;
    std::optional<int> dailyPaidDay;  // a daily win: its day, so that day pays once
  };
  static void Commit(const Change& change);
  // The day number of the last daily puzzle whose win paid ("dailyPaidDay"), -1 before any.
  static int DailyPaidDay();

  // Never persisted: a new process starts with every flag false and no hearts.
  static inline bool isTimerBoosterLvl = false;
  static inline bool isHammerBoosterLvl = false;
  static inline bool isStarBoosterLvl = false;
  static inline int hearts = 0;
  static inline bool firstTimePlay = false;

 private:
  static constexpr const char* Player_Coins = "playerCoins";
  static constexpr const char* Level = "playerLevels";
  static constexpr const char* Current_Level = "currentLevel";
  static constexpr const char* Freeze_Power = "freezePower";
  static constexpr const char* Shuffle_Power = "shufflePower";
  static constexpr const char* Match_Power = "matchPower";
  static constexpr const char* Daily_Paid_Day = "dailyPaidDay";
  static constexpr const char* Lvl_Timer_Power = "lvlTimerPower";
  static constexpr const char* Lvl_Star_Power = "lvlStarPower";
  static constexpr const char* Lvl_Match_Power = "lvlMatchPower";

  static int Read(const char* key);
  static void Write(const char* key, int value);
};
