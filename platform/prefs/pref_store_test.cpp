// What every preference store promises, checked on the in-memory and the SQLite store alike.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/testing/log_capture.h"
#include "platform/testing/temp_dir_for_tests.h"

namespace engine {
namespace {

// Runs one set of tests against both stores through the PrefStore interface, with the parameter
// choosing which store the fixture makes. Tests write, call Reopen() where persistence matters,
// and read back with defaults that differ from the stored values, so a lost value cannot pass for
// a kept one. The captured log shows whether an operation complained.
enum class Kind { Memory, Sqlite };

class PrefStoreContract : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override { Reopen(); }

  // For SQLite, a new connection to the same file: what a second run of the game would see.
  void Reopen() {
    if (GetParam() == Kind::Memory) {
      // The memory store's values live in the object itself, so reopening must keep it; a new one
      // would be empty.
      if (!store) store = std::make_unique<MemoryPrefStore>();
      return;
    }
    // Destroys the old store before the new one is built; assigning alone would construct the
    // second while the first still existed.
    store.reset();
    store = std::make_unique<SqlitePrefStore>(dir / "prefs.db");
  }

  LogCapture log;
  // Members are destroyed in reverse order, so the store goes before the folder its file is in.
  TempDirForTests dir;
  std::unique_ptr<PrefStore> store;
};

TEST_P(PrefStoreContract, MissingKeysReadTheirDefaults) {
  EXPECT_EQ(store->GetInt("playerCoins"), 0);
  EXPECT_EQ(store->GetInt("playerCoins", 42), 42);
  EXPECT_EQ(store->GetString("NPA"), "");
  EXPECT_EQ(store->GetString("NPA", "0"), "0");
  EXPECT_FALSE(store->HasKey("firstTimePlay"));
  // The message is evaluated only on failure, when there is at least one line to index.
  EXPECT_TRUE(log.lines().empty()) << log.Texts()[0];
}

TEST_P(PrefStoreContract, WritesReadBackAndOverwrite) {
  EXPECT_TRUE(store->SetInt("playerCoins", 20));
  EXPECT_TRUE(store->SetString("NPA", "1"));
  EXPECT_TRUE(store->HasKey("playerCoins"));
  EXPECT_TRUE(store->HasKey("NPA"));
  EXPECT_EQ(store->GetInt("playerCoins", 7), 20);
  EXPECT_EQ(store->GetString("NPA", "0"), "1");

  EXPECT_TRUE(store->SetInt("playerCoins", -30));
  EXPECT_EQ(store->GetInt("playerCoins"), -30);
  // A stored zero must differ from a missing key: the read below passes a default of 7 and still
  // expects 0.
  EXPECT_TRUE(store->SetInt("playerCoins", 0));
  EXPECT_EQ(store->GetInt("playerCoins", 7), 0);
  EXPECT_TRUE(store->HasKey("playerCoins"));
}

TEST_P(PrefStoreContract, ValuesSurviveReopening) {
  const std::vector<int> extremes = {INT_MIN, -1, 0, 1, INT_MAX};
  for (std::size_t i = 0; i < extremes.size(); ++i)
    ASSERT_TRUE(store->SetInt("int" + std::to_string(i), extremes[i]));
  // An empty string is a value too, so after reopening the key must exist and the default must not
  // appear.
  ASSERT_TRUE(store->SetString("empty", ""));
  ASSERT_TRUE(store->SetInt("firstTimePlay", 1));

  Reopen();
  for (std::size_t i = 0; i < extremes.size(); ++i)
    EXPECT_EQ(store->GetInt("int" + std::to_string(i), 5), extremes[i]);
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "default"), "");
  EXPECT_TRUE(store->HasKey("firstTimePlay"));
}

// A key holds one kind of value; asking for the other kind is like asking for a missing key.
TEST_P(PrefStoreContract, AKeyReadAsTheOtherKindGivesTheDefault) {
  ASSERT_TRUE(store->SetString("NPA", "1"));
  ASSERT_TRUE(store->SetInt("isStopTheMusic", 1));
  EXPECT_EQ(store->GetInt("NPA", -1), -1);
  EXPECT_EQ(store->GetString("isStopTheMusic", "none"), "none");

  // Writing the other kind replaces the value, so the string "1" must no longer be readable
  // afterwards.
  ASSERT_TRUE(store->SetInt("NPA", 3));
  EXPECT_EQ(store->GetInt("NPA"), 3);
  EXPECT_EQ(store->GetString("NPA", "x"), "x");
}

TEST_P(PrefStoreContract, KeysAndValuesAreStoredVerbatim) {
  // The text with the embedded NUL is given its length, 10, because building it from the bare
  // literal would stop at the NUL.
  const std::vector<std::string> texts = {
      "it's",
      "\"quoted\"",
      "a; DROP TABLE prefs; --",
      "' OR '1'='1",
      "x'); DELETE FROM prefs; --",
      "?1 ?2 :key @value $v",
      "%s%n%d",
      "line\nbreak\ttab",
      std::string("nul\0inside", 10),
      "\xE2\x98\x83 \xC3\xA9",
      "\xFF\xFE not utf-8",
      "",
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Each text serves once as a key and once as a value; the modulo pairs the last key, the empty
    // one, with the first text.
    ASSERT_TRUE(store->SetString(texts[i], texts[(i + 1) % texts.size()]));
    // The "n" prefix gives the integers keys of their own, so they do not overwrite the strings
    // just stored.
    ASSERT_TRUE(store->SetInt("n" + texts[i], int(i)));
  }
  Reopen();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(store->GetString(texts[i], "missing"), texts[(i + 1) % texts.size()]) << i;
    EXPECT_EQ(store->GetInt("n" + texts[i], -1), int(i)) << i;
  }
  // The keys stay apart: the embedded NUL does not cut "nul\0inside" down to "nul".
  EXPECT_FALSE(store->HasKey("nul"));
  EXPECT_TRUE(log.lines().empty()) << log.Texts()[0];
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreContract, ::testing::Values(Kind::Memory, Kind::Sqlite),
                         [](const auto& info) {
                           // Names the store in each test's name, so a failure shows which one
                           // broke the promise.
                           return info.param == Kind::Memory ? "Memory" : "Sqlite";
                         });

}  // namespace
}  // namespace engine
