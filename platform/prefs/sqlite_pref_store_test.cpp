// The SQLite store on its own: sharing the file, damaged files, and a folder or disk that will
// not take writes.
#include "platform/prefs/sqlite_pref_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/testing/log_capture.h"
#include "platform/testing/temp_dir_for_tests.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> BrokenFilesIn(const fs::path& dir) {
  std::vector<std::string> out;
  for (auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("prefs.db.broken-"))
      out.push_back(entry.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

class SqlitePrefStoreTest : public ::testing::Test {
 protected:
  LogCapture log;
  TempDirForTests dir;
  std::string path = dir / "prefs.db";
};

TEST_F(SqlitePrefStoreTest, CreatesItsFolderAndReportsAnAbsolutePath) {
  const std::string nested = dir / "a/b/shelfsort/prefs.db";
  SqlitePrefStore store(nested);
  EXPECT_TRUE(store.isOpen());
  EXPECT_EQ(store.path(), nested);
  EXPECT_TRUE(store.SetInt("playerCoins", 20));
  EXPECT_TRUE(fs::is_regular_file(nested));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqlitePrefStoreTest, ASecondConnectionSeesEachWriteAtOnce) {
  SqlitePrefStore game(path);
  SqlitePrefStore other(path);
  for (int coins : {20, 50, 0, -3}) {
    ASSERT_TRUE(game.SetInt("playerCoins", coins));
    EXPECT_EQ(other.GetInt("playerCoins", 99), coins);
  }
  ASSERT_TRUE(other.SetString("NPA", "1"));
  EXPECT_EQ(game.GetString("NPA", "0"), "1");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqlitePrefStoreTest, AFileNamedLikeAUriIsStillJustAFile) {
  // Debian's SQLite reads names starting with "file:" as URIs, with options in the query.
  fs::current_path(dir.path());
  {
    SqlitePrefStore store("file:prefs.db?mode=memory");
    ASSERT_TRUE(store.SetInt("playerCoins", 20));
  }
  SqlitePrefStore again("file:prefs.db?mode=memory");
  EXPECT_EQ(again.GetInt("playerCoins"), 20);
  EXPECT_TRUE(fs::exists(dir / "file:prefs.db?mode=memory"));
}

struct Damage {
  const char* name;
  std::function<void(const std::string& path)> make;
};

void MakeTruncatedDatabase(const std::string& path) {
  {
    SqlitePrefStore store(path);
    for (int i = 0; i < 400; ++i)
      store.SetString("key" + std::to_string(i), std::string(100, char('a' + i % 26)));
  }
  fs::resize_file(path, fs::file_size(path) / 2);
}

void MakeRandomBytes(const std::string& path) {
  std::string bytes(8192, '\0');
  for (char& b : bytes) b = char(Random::Range(0, 256));
  WriteFile(path, bytes);
}

void MakeDirectory(const std::string& path) {
  fs::create_directory(path);
  WriteFile(path + "/kept.txt", "still here");
}

const Damage kDamages[] = {
    {"random bytes", MakeRandomBytes},
    {"a truncated database", MakeTruncatedDatabase},
    {"an empty file", [](const std::string& path) { WriteFile(path, ""); }},
    {"a directory", MakeDirectory},
};

TEST_F(SqlitePrefStoreTest, ADamagedFileIsMovedAsideLoggedAndReplaced) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    TempDirForTests caseDir;
    const std::string file = caseDir / "prefs.db";
    damage.make(file);
    const bool wasDirectory = fs::is_directory(file);
    const std::string before = wasDirectory ? "" : ReadFile(file);
    log.Clear();

    {
      SqlitePrefStore store(file);
      ASSERT_TRUE(store.isOpen());
      EXPECT_FALSE(store.HasKey("key1"));
      EXPECT_TRUE(store.SetInt("playerCoins", 20));
    }

    const std::vector<std::string> aside = BrokenFilesIn(caseDir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::regex_match(fs::path(aside[0]).filename().string(),
                                 std::regex(R"(prefs\.db\.broken-\d{8}-\d{6})")))
        << aside[0];
    if (wasDirectory) {
      EXPECT_EQ(ReadFile(aside[0] + "/kept.txt"), "still here");
    } else {
      EXPECT_EQ(ReadFile(aside[0]), before);
    }
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0].text;
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(line.starts_with("prefs: " + file + " is damaged (")) << line;
    EXPECT_TRUE(line.ends_with("); moved it to " + aside[0] + " and started a fresh store"))
        << line;

    log.Clear();
    SqlitePrefStore reopened(file);
    EXPECT_EQ(reopened.GetInt("playerCoins"), 20);
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST_F(SqlitePrefStoreTest, DamageAgainWithinASecondKeepsEveryEarlierFile) {
  for (int round = 0; round < 3; ++round) {
    WriteFile(path, "not a database, round " + std::to_string(round));
    SqlitePrefStore store(path);
    EXPECT_TRUE(store.isOpen());
  }
  const std::vector<std::string> aside = BrokenFilesIn(dir.path());
  ASSERT_EQ(aside.size(), 3u);
  std::vector<std::string> contents;
  for (const std::string& file : aside) contents.push_back(ReadFile(file));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents,
            (std::vector<std::string>{"not a database, round 0", "not a database, round 1",
                                      "not a database, round 2"}));
}

// A journal left beside a damaged file holds that file's pages; replayed into the fresh
// database it would bring back old values or damage it anew.
TEST_F(SqlitePrefStoreTest, TheDamagedFilesJournalGoesAsideWithIt) {
  std::string journal;
  {
    SqlitePrefStore old(path);
    ASSERT_TRUE(old.SetInt("playerCoins", 999));
    journal = ReadFile(path + "-wal");
  }
  ASSERT_FALSE(journal.empty());
  fs::remove(path);
  fs::remove(path + "-shm");
  fs::create_directory(path);
  WriteFile(path + "-wal", journal);

  SqlitePrefStore store(path);
  ASSERT_TRUE(store.isOpen());
  EXPECT_FALSE(store.HasKey("playerCoins"));
  const std::vector<std::string> aside = BrokenFilesIn(dir.path());
  ASSERT_EQ(aside.size(), 2u);  // the folder and its journal
  EXPECT_TRUE(fs::is_directory(aside[0]));
  EXPECT_EQ(ReadFile(aside[0] + "-wal"), journal);
}

// These checks run in a child process, which the web build's tests (under node) cannot start.
#if GTEST_HAS_DEATH_TEST
[[noreturn]] void ExitWithVerdict(const std::string& problem) {
  std::fprintf(stderr, "%s\n", problem.empty() ? "checks held" : problem.c_str());
  _exit(problem.empty() ? 0 : 1);
}

// Root writes through any permission bits, so a read-only folder is only read-only to someone
// else: these checks run in a child process that gives up root first.
[[noreturn]] void RunUnprivilegedAndExit(const std::function<std::string()>& check) {
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
    ExitWithVerdict("could not give up root");
  ExitWithVerdict(check());
}

std::string CheckWritesFailLoudly(const std::string& file) {
  LogCapture log;
  SqlitePrefStore store(file);
  if (store.SetInt("playerCoins", 5)) return "a write into a read-only folder reported done";
  if (store.SetString("NPA", "1")) return "a string write into a read-only folder reported done";
  if (log.lines().size() != 2) return "expected a line for the opening and one for the writes";
  for (const auto& line : log.lines())
    if (line.level != LogLevel::Error || line.text.find(file) == std::string::npos)
      return "unexpected line: " + line.text;
  if (store.GetString("NPA") != "1" || store.GetInt("playerCoins") != 5)
    return "the unsaved values did not read back for the run";
  if (store.GetInt("absent", 9) != 9) return "a missing key did not read its default";
  return "";
}

TEST_F(SqlitePrefStoreTest, AReadOnlyFolderGivesErrorLinesAndNoCrash) {
  const std::string folder = dir / "locked";
  fs::create_directory(folder);
  chmod(folder.c_str(), 0555);
  EXPECT_EXIT(RunUnprivilegedAndExit([&] { return CheckWritesFailLoudly(folder + "/prefs.db"); }),
              ::testing::ExitedWithCode(0), "checks held");
}

// A data folder under a file: no store at all. What the game writes still reads back for the
// run (the consent screen waits for its "NPA" to read back), and the log says so once.
TEST_F(SqlitePrefStoreTest, NoStoreAtAllKeepsTheWritesForTheRunAndSaysSoOnce) {
  WriteFile(dir / "file", "x");
  const std::string file = dir / "file/shelfsort/prefs.db";
  SqlitePrefStore store(file);
  ASSERT_FALSE(store.isOpen());
  log.Clear();
  EXPECT_FALSE(store.SetString("NPA", "1"));
  EXPECT_EQ(store.GetString("NPA"), "1");
  EXPECT_TRUE(store.HasKey("NPA"));
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(store.SetInt("playerCoins", 20 + i));
  EXPECT_EQ(store.GetInt("playerCoins"), 24);
  EXPECT_EQ(store.GetInt("NPA", 7), 7) << "a text still reads as the default integer";
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "prefs: could not save \"NPA\": no store is open at " + file +
                                     "; progress is not being saved: it is kept for this run and "
                                     "saved again at the next write");
}

// A save a level: the journal is folded back into the file and cut back as it goes, so it
// never grows with the number of saves (it took 4 KB a save, up to 4 MB, before).
TEST_F(SqlitePrefStoreTest, TheJournalStaysSmallOverManySaves) {
  SqlitePrefStore store(path);
  std::uintmax_t largest = 0;
  for (int i = 0; i < 600; ++i) {
    ASSERT_TRUE(store.SetInt("playerCoins", i));
    largest = std::max(largest, fs::file_size(path + "-wal"));
  }
  EXPECT_LE(largest, 300u * 1024);
  EXPECT_EQ(SqlitePrefStore(path).GetInt("playerCoins"), 599);
}

// What the game never writes where a counter belongs: a whole number beyond 32 bits reads as
// the nearest bound (the progress store then logs and bounds it), a real or a text is logged
// once and reads as the default.
TEST_F(SqlitePrefStoreTest, ACounterOfAnotherKindOrBeyondThirtyTwoBitsIsBoundedOrLoggedOnce) {
  struct Case {
    const char* stored;
    int reads;
    const char* line;  // "" for none
  };
  const Case cases[] = {
      {"4294967296", 2147483647, ""},
      {"-4294967296", -2147483647 - 1, ""},
      {"2.5", 0, "is a real number, not a whole number; it reads as 0"},
      {"'12'", 0, "is a text, not a whole number; it reads as 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    fs::remove(path);
    {
      SqlitePrefStore make(path);
      ASSERT_TRUE(make.SetInt("playerCoins", 1));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql =
        std::string("UPDATE prefs SET value = ") + c.stored + " WHERE key = 'playerCoins'";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    log.Clear();
    SqlitePrefStore store(path);
    EXPECT_EQ(store.GetInt("playerCoins"), c.reads);
    EXPECT_EQ(store.GetInt("playerCoins"), c.reads);
    if (*c.line) {
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_NE(log.lines()[0].text.find(c.line), std::string::npos) << log.lines()[0].text;
    } else {
      EXPECT_TRUE(log.lines().empty());
    }
  }
}

TEST_F(SqlitePrefStoreTest, AReadOnlyFolderLeavesTheExistingFileAlone) {
  const std::string folder = dir / "locked";
  const std::string file = folder + "/prefs.db";
  {
    SqlitePrefStore store(file);
    ASSERT_TRUE(store.SetInt("playerCoins", 20));
  }
  chmod(folder.c_str(), 0555);
  EXPECT_EXIT(RunUnprivilegedAndExit([&] { return CheckWritesFailLoudly(file); }),
              ::testing::ExitedWithCode(0), "checks held");

  chmod(folder.c_str(), 0755);
  EXPECT_TRUE(BrokenFilesIn(folder).empty());
  SqlitePrefStore store(file);
  EXPECT_EQ(store.GetInt("playerCoins"), 20);
}

// A store that cannot take writes still reads what was saved, fails its writes with one line,
// keeps what they wrote for the run, and saves it with the next write once the file can take it.
std::string CheckReadsThenWritesAgain(SqlitePrefStore& store, const std::string& file,
                                      const std::function<void()>& makeWritable) {
  LogCapture log;
  if (!store.isOpen() || !store.isReadOnly()) return "the store did not open for reading";
  if (store.GetInt("currentLevel") != 5) return "the saved level did not read back";
  if (store.GetString("NPA", "0") != "1") return "the saved string did not read back";
  if (store.SetInt("currentLevel", 6)) return "a write reported done while it cannot be";
  if (store.SetString("NPA", "2")) return "a second write reported done while it cannot be";
  if (log.lines().size() != 1 || log.lines()[0].level != LogLevel::Error ||
      log.lines()[0].text.find("could not save \"currentLevel\": " + file) == std::string::npos ||
      log.lines()[0].text.find("progress is not being saved") == std::string::npos)
    return "expected one error line for the failed writes";
  if (store.GetInt("currentLevel") != 6 || store.GetString("NPA") != "2")
    return "the failed writes are not kept for the run";
  makeWritable();
  if (!store.SetInt("playerCoins", 21)) return "the write after the file came back failed";
  if (store.isReadOnly()) return "the store still counts itself read-only";
  if (store.GetInt("currentLevel") != 6) return "the new value did not read back";
  if (!log.Contains("prefs: " + file + " takes writes again")) return "no line said it saves again";
  if (!log.Contains("prefs: progress is being saved again to " + file))
    return "no line said the kept values are saved";
  return "";
}

#endif  // GTEST_HAS_DEATH_TEST

void SaveProgress(const std::string& file) {
  SqlitePrefStore store(file);
  ASSERT_TRUE(store.SetInt("currentLevel", 5));
  ASSERT_TRUE(store.SetInt("playerCoins", 20));
  ASSERT_TRUE(store.SetString("NPA", "1"));
}

#if GTEST_HAS_DEATH_TEST
TEST_F(SqlitePrefStoreTest, AReadOnlyFolderStillReadsTheSavedProgressAndSavesOnceWritable) {
  const std::string folder = dir / "locked";
  const std::string file = folder + "/prefs.db";
  SaveProgress(file);
  // The unprivileged child owns the folder and the file, as a player does, so it can open the
  // folder up again itself.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
  }
  EXPECT_EXIT(RunUnprivilegedAndExit([&] {
                chmod(folder.c_str(), 0555);
                LogCapture opening;
                SqlitePrefStore store(file);
                if (!opening.Contains("prefs: cannot write to " + file +
                                      " (attempt to write a readonly database); reading the saved "
                                      "progress, and trying to save again at each write"))
                  return "the opening did not say the store is read-only: " +
                         (opening.lines().empty() ? "" : opening.lines()[0].text);
                return CheckReadsThenWritesAgain(store, file, [&] { chmod(folder.c_str(), 0755); });
              }),
              ::testing::ExitedWithCode(0), "checks held");
  SqlitePrefStore store(file);
  EXPECT_EQ(store.GetInt("currentLevel"), 6);  // kept while it failed, saved with the next write
  EXPECT_EQ(store.GetString("NPA"), "2");
  EXPECT_EQ(store.GetInt("playerCoins"), 21);
  EXPECT_TRUE(BrokenFilesIn(folder).empty());
}

TEST_F(SqlitePrefStoreTest, AFullDiskAtStartStillReadsTheSavedProgressAndSavesOnceThereIsRoom) {
  SaveProgress(path);
  EXPECT_EXIT(ExitWithVerdict([&] {
                signal(SIGXFSZ, SIG_IGN);
                // Too small for the journal's index: the store cannot open for writing.
                rlimit limit{};
                getrlimit(RLIMIT_FSIZE, &limit);
                const rlim_t room = limit.rlim_cur;
                limit.rlim_cur = 1024;
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no file size limit");
                SqlitePrefStore store(path);
                return CheckReadsThenWritesAgain(store, path, [&] {
                  limit.rlim_cur = room;
                  setrlimit(RLIMIT_FSIZE, &limit);
                });
              }()),
              ::testing::ExitedWithCode(0), "checks held");
  SqlitePrefStore store(path);
  EXPECT_EQ(store.GetInt("currentLevel"), 6);
  EXPECT_EQ(store.GetString("NPA"), "2");
  EXPECT_EQ(store.GetInt("playerCoins"), 21);
}

#endif  // GTEST_HAS_DEATH_TEST

// Another process holding the write lock past the busy timeout (none here, so nothing waits):
// the journal lets the store read all the same, the write fails, the next one goes through.
TEST_F(SqlitePrefStoreTest, AWriteLockHeldElsewhereStillReadsTheSavedProgressAndSavesOnceFreed) {
  SaveProgress(path);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  SqlitePrefStore store(path, 0);
  EXPECT_EQ(store.GetInt("currentLevel"), 5);
  EXPECT_FALSE(store.SetInt("currentLevel", 6));
  EXPECT_EQ(store.GetInt("currentLevel"), 6) << "kept for the run";
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(store.SetInt("playerCoins", 30));
  EXPECT_EQ(store.GetString("NPA", "0"), "1");
  SqlitePrefStore reopened(path);
  EXPECT_EQ(reopened.GetInt("currentLevel"), 6) << "saved with the next write";
  EXPECT_EQ(reopened.GetInt("playerCoins"), 30);
}

#if GTEST_HAS_DEATH_TEST
// A file size limit fails writes the way a full disk does.
std::string CheckFullDiskWrite(const std::string& file) {
  LogCapture log;
  SqlitePrefStore store(file);
  if (!store.SetInt("playerCoins", 20)) return "the first write failed";
  signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{64 * 1024, 64 * 1024};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "could not limit the file size";

  if (store.SetString("big", std::string(512 * 1024, 'x'))) return "an oversized write succeeded";
  if (log.lines().size() != 1 || log.lines()[0].level != LogLevel::Error ||
      !log.lines()[0].text.starts_with("prefs: could not save \"big\" to " + file + " ("))
    return "expected one error line for the failed write";
  if (!store.HasKey("big")) return "the failed write is not kept for the run";
  if (store.GetInt("playerCoins") != 20) return "the failed write disturbed an earlier value";
  // The kept value never fits; it must not hold back the writes after it.
  if (!store.SetInt("playerCoins", 25)) return "a small write after the failure did not go through";
  if (store.GetInt("playerCoins") != 25) return "the write after the failure did not read back";
  return "";
}

TEST_F(SqlitePrefStoreTest, AFullDiskFailsTheWriteAndTheGameGoesOn) {
  EXPECT_EXIT(ExitWithVerdict(CheckFullDiskWrite(path)), ::testing::ExitedWithCode(0),
              "checks held");
  SqlitePrefStore store(path);
  EXPECT_EQ(store.GetInt("playerCoins"), 25);
  EXPECT_FALSE(store.HasKey("big"));
}
#endif  // GTEST_HAS_DEATH_TEST

}  // namespace
}  // namespace engine
