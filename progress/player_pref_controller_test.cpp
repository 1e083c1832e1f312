// The progress store: each property on its own key, read and written at every use.
#include "progress/player_pref_controller.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/testing/log_capture.h"
#include "platform/testing/temp_dir_for_tests.h"

namespace {

// Each test starts on a fresh in-memory store, with nothing of an earlier test's flags left.
class PlayerPrefControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefController::SetStore(nullptr); }
  void TearDown() override {
    PlayerPrefController::SetStore(nullptr);
    PlayerPrefController::isTimerBoosterLvl = PlayerPrefController::isHammerBoosterLvl =
        PlayerPrefController::isStarBoosterLvl = PlayerPrefController::firstTimePlay = false;
    PlayerPrefController::hearts = 0;
  }
};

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

TEST_F(PlayerPrefControllerTest, EveryPropertyReadsZeroOnAFreshInstall) {
  for (const Property& p : kProperties) EXPECT_EQ(p.get(), 0) << p.key;
}

TEST_F(PlayerPrefControllerTest, EachPropertyWritesOnlyItsOwnKey) {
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
TEST_F(PlayerPrefControllerTest, ReadsGoToTheStoreEveryTime) {
  for (const Property& p : kProperties) {
    SCOPED_TRACE(p.key);
    EXPECT_EQ(p.get(), 0);
    PlayerPrefController::Store().SetInt(p.key, 11);
    EXPECT_EQ(p.get(), 11);
    PlayerPrefController::Store().SetInt(p.key, 4);
    EXPECT_EQ(p.get(), 4);
  }
}

// A hand-edited or damaged store can hold any integer; reading it as is would overflow the
// first caption or sum made of it ("Level {0}" of INT_MAX + 1).
TEST_F(PlayerPrefControllerTest, AStoredCounterOutOfBoundsReadsAsTheNearestBoundAndIsLoggedOnce) {
  engine::LogCapture log;
  const int most = PlayerPrefController::kMaxStoredCount;
  struct Case {
    int stored, read;
  };
  for (const Case c : {Case{INT_MIN, 0}, Case{-30, 0}, Case{0, 0}, Case{most, most},
                       Case{most + 1, most}, Case{INT_MAX, most}}) {
    for (const Property& p : kProperties) {
      SCOPED_TRACE(std::string(p.key) + " = " + std::to_string(c.stored));
      p.set(c.stored);
      EXPECT_EQ(p.get(), c.read);
      EXPECT_EQ(PlayerPrefController::Store().GetInt(p.key), c.stored) << "the store is kept";
    }
  }
  EXPECT_EQ(PlayerPrefController::CurrentLevel() + 1, most + 1);
  // Once for each key, however often it is read and whatever it held.
  int reports = 0;
  for (const std::string& line : log.Texts()) reports += line.starts_with("progress: the stored ");
  EXPECT_EQ(reports, int(std::size(kProperties)));
  EXPECT_TRUE(
      log.Contains("progress: the stored \"currentLevel\" is -2147483648, outside 0 to "
                   "999999999; it reads as 0"));
}

// What one player action changes goes in together; what it leaves out stays as it was.
TEST_F(PlayerPrefControllerTest, ACommitWritesEveryEntryItSetsAndNoOther) {
  PlayerPrefController::MatchPower(2);
  PlayerPrefController::Change win;
  win.coins = 42;
  win.currentLevel = 5;
  win.playerLevels = 5;
  PlayerPrefController::Commit(win);
  EXPECT_EQ(PlayerPrefController::Coins(), 42);
  EXPECT_EQ(PlayerPrefController::CurrentLevel(), 5);
  EXPECT_EQ(PlayerPrefController::GetLevel(), 5);
  EXPECT_EQ(PlayerPrefController::MatchPower(), 2);
  EXPECT_FALSE(PlayerPrefController::Store().HasKey("freezePower"));
}

TEST_F(PlayerPrefControllerTest, ProcessValuesStartClearAndAreNeverStored) {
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

TEST_F(PlayerPrefControllerTest, TheChosenStoreCarriesProgressAcrossRuns) {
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
