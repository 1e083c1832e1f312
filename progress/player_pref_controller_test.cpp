// The progress store: each property on its own key, read and written at every use.
#include "progress/player_pref_controller.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/prefs/temp_dir_for_tests.h"

namespace {

struct Property {
  const char* key;
  int (*get)();
  void (*set)(int);
};

const Property kProperties[] = {
    {"playerCoins", [] { return PlayerPrefController::Coins(); },
     [](int v) { PlayerPrefController::Coins(v); }},
    {"playerLevels", PlayerPrefController::GetLevel, PlayerPrefController::SetLevel},
    {"currentLevel", [] { return PlayerPrefController::CurrentLevel(); },
     [](int v) { PlayerPrefController::CurrentLevel(v); }},
    {"freezePower", [] { return PlayerPrefController::FreezePower(); },
     [](int v) { PlayerPrefController::FreezePower(v); }},
    {"shufflePower", [] { return PlayerPrefController::ShufflePower(); },
     [](int v) { PlayerPrefController::ShufflePower(v); }},
    {"matchPower", [] { return PlayerPrefController::MatchPower(); },
     [](int v) { PlayerPrefController::MatchPower(v); }},
    {"lvlTimerPower", [] { return PlayerPrefController::LvlTimerBooster(); },
     [](int v) { PlayerPrefController::LvlTimerBooster(v); }},
    {"lvlStarPower", [] { return PlayerPrefController::LvlStarBooster(); },
     [](int v) { PlayerPrefController::LvlStarBooster(v); }},
    {"lvlMatchPower", [] { return PlayerPrefController::LvlMatchBooster(); },
     [](int v) { PlayerPrefController::LvlMatchBooster(v); }},
};

TEST(PlayerPrefControllerTest, EveryPropertyReadsZeroOnAFreshInstall) {
  for (const Property& p : kProperties) EXPECT_EQ(p.get(), 0) << p.key;
}

TEST(PlayerPrefControllerTest, EachPropertyWritesOnlyItsOwnKey) {
  int value = 1;
  for (const Property& p : kProperties) {
    SCOPED_TRACE(p.key);
    p.set(value * 7);
    EXPECT_EQ(PlayerPrefController::Store().GetInt(p.key, -1), value * 7);
    ++value;
  }
  value = 1;
  for (const Property& p : kProperties) EXPECT_EQ(p.get(), value++ * 7) << p.key;
}

// A write made straight to the store (another screen, another connection) shows on the very
// next read.
TEST(PlayerPrefControllerTest, ReadsGoToTheStoreEveryTime) {
  for (const Property& p : kProperties) {
    SCOPED_TRACE(p.key);
    EXPECT_EQ(p.get(), 0);
    PlayerPrefController::Store().SetInt(p.key, 11);
    EXPECT_EQ(p.get(), 11);
    PlayerPrefController::Store().SetInt(p.key, -4);
    EXPECT_EQ(p.get(), -4);
  }
}

TEST(PlayerPrefControllerTest, TheStoreKeepsAnyIntegerItIsGiven) {
  for (int v : {INT_MIN, -30, INT_MAX}) {
    PlayerPrefController::Coins(v);
    EXPECT_EQ(PlayerPrefController::Coins(), v);
  }
  PlayerPrefController::Coins(PlayerPrefController::Coins() - 30);  // no limit, not even here
  EXPECT_EQ(PlayerPrefController::Coins(), INT_MAX - 30);
}

TEST(PlayerPrefControllerTest, ProcessValuesStartClearAndAreNeverStored) {
  EXPECT_FALSE(PlayerPrefController::isTimerBoosterLvl);
  EXPECT_FALSE(PlayerPrefController::isHammerBoosterLvl);
  EXPECT_FALSE(PlayerPrefController::isStarBoosterLvl);
  EXPECT_EQ(PlayerPrefController::hearts, 0);
  EXPECT_FALSE(PlayerPrefController::firstTimePlay);

  PlayerPrefController::firstTimePlay = true;
  PlayerPrefController::hearts = 5;
  // The field and the install-time marker of the same name are separate things.
  EXPECT_FALSE(PlayerPrefController::Store().HasKey("firstTimePlay"));
}

TEST(PlayerPrefControllerTest, TheChosenStoreCarriesProgressAcrossRuns) {
  engine::TempDirForTests dir;
  const std::string file = dir / "prefs.db";
  PlayerPrefController::SetStore(std::make_unique<engine::SqlitePrefStore>(file));
  PlayerPrefController::Coins(20);
  PlayerPrefController::CurrentLevel(5);
  PlayerPrefController::SetLevel(5);

  // A new run: a new connection, and nothing carried over in memory.
  PlayerPrefController::SetStore(std::make_unique<engine::MemoryPrefStore>());
  EXPECT_EQ(PlayerPrefController::Coins(), 0);
  PlayerPrefController::SetStore(std::make_unique<engine::SqlitePrefStore>(file));
  EXPECT_EQ(PlayerPrefController::Coins(), 20);
  EXPECT_EQ(PlayerPrefController::CurrentLevel(), 5);
  EXPECT_EQ(PlayerPrefController::GetLevel(), 5);
  PlayerPrefController::SetStore(nullptr);
  EXPECT_EQ(PlayerPrefController::Coins(), 0);
}

}  // namespace
