// The SQLite store on a full disk: a file system over the default one that refuses, as a full
// disk does (SQLITE_FULL), every write that would grow a file past the room left, and gives the
// room back as files shrink or go. The store folds its journal into the file and retries once;
// what still does not fit is kept for the run and saved with the next write that goes through.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "platform/prefs/sqlite_pref_store.h"
#include "platform/testing/log_capture.h"
#include "platform/testing/temp_dir_for_tests.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Registered as the default file system for its lifetime, so the store opens through it.
class SmallDisk {
 public:
  static constexpr sqlite3_int64 kPlenty = std::numeric_limits<sqlite3_int64>::max() / 2;

  sqlite3_int64 room = kPlenty;  // bytes any file may still grow by
  int refused = 0;               // writes that found no room

  SmallDisk() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.pNext = nullptr;
    vfs_.zName = "small-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.xOpen = &Open;
    vfs_.xDelete = &Delete;
    disk_ = this;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~SmallDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(base_, 1);
    disk_ = nullptr;
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

 private:
  // Ours first, the default file system's own file right behind it.
  struct File {
    sqlite3_file self;
    sqlite3_file* real;
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  static sqlite3_int64 SizeOf(sqlite3_file* real) {
    sqlite3_int64 size = 0;
    real->pMethods->xFileSize(real, &size);
    return size;
  }
  // Takes `growth` bytes of the room, or refuses.
  static bool Take(sqlite3_int64 growth) {
    if (growth <= 0) return true;
    if (growth > disk_->room) {
      ++disk_->refused;
      return false;
    }
    disk_->room -= growth;
    return true;
  }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = disk_->base_->xOpen(disk_->base_, name, file->real, flags, out);
    file->self.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
  }
  static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(name, ec);
    const int rc = disk_->base_->xDelete(disk_->base_, name, syncDir);
    if (rc == SQLITE_OK && !ec) disk_->room += static_cast<sqlite3_int64>(size);
    return rc;
  }

  static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
  static int Read(sqlite3_file* f, void* to, int n, sqlite3_int64 at) {
    return Real(f)->pMethods->xRead(Real(f), to, n, at);
  }
  static int Write(sqlite3_file* f, const void* from, int n, sqlite3_int64 at) {
    sqlite3_file* real = Real(f);
    if (!Take(at + n - SizeOf(real))) return SQLITE_FULL;
    return real->pMethods->xWrite(real, from, n, at);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    sqlite3_file* real = Real(f);
    const sqlite3_int64 before = SizeOf(real);
    if (!Take(size - before)) return SQLITE_FULL;
    const int rc = real->pMethods->xTruncate(real, size);
    if (rc == SQLITE_OK && size < before) disk_->room += before - size;
    return rc;
  }
  static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
  }
  static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
  static int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
  }
  static int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
  }
  static int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
  }
  static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
  static int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
  }
  // The journal's shared index is memory the default file system maps itself.
  static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
  static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
  }
  static int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), at, n, out);
  }
  static int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), at, p);
  }

  static constexpr sqlite3_io_methods kMethods = {3,
                                                  &Close,
                                                  &Read,
                                                  &Write,
                                                  &Truncate,
                                                  &Sync,
                                                  &FileSize,
                                                  &Lock,
                                                  &Unlock,
                                                  &CheckReservedLock,
                                                  &FileControl,
                                                  &SectorSize,
                                                  &DeviceCharacteristics,
                                                  &ShmMap,
                                                  &ShmLock,
                                                  &ShmBarrier,
                                                  &ShmUnmap,
                                                  &Fetch,
                                                  &Unfetch};

  static inline SmallDisk* disk_ = nullptr;
  sqlite3_vfs* base_ = nullptr;
  sqlite3_vfs vfs_{};
};

class SqliteFullDiskTest : public ::testing::Test {
 protected:
  TempDirForTests dir;
  std::string path = dir / "prefs.db";
  SmallDisk disk;

  // A store that has been played on: every key saved once, folded into the file at its close,
  // so later saves only rewrite pages the file already has.
  void PlayedBefore() {
    SqlitePrefStore store(path);
    ASSERT_TRUE(store.SetInt("playerCoins", 20));
    ASSERT_TRUE(store.SetInt("currentLevel", 4));
    ASSERT_TRUE(store.SetInt("playerLevels", 4));
    ASSERT_TRUE(store.SetString("NPA", "1"));
  }
};

#ifndef __EMSCRIPTEN__  // the browser keeps a rollback journal, with nothing to fold back
// The disk fills while the journal holds a few dozen saves: the save that finds no room folds
// the journal into the file, which gives its room back, and goes through on its retry.
TEST_F(SqliteFullDiskTest, ASaveThatFindsTheDiskFullFoldsTheJournalBackAndGoesThrough) {
  PlayedBefore();
  SqlitePrefStore store(path);
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(store.SetInt("playerCoins", 100 + i));
  ASSERT_GT(fs::file_size(path + "-wal"), 20u * 4096);
  LogCapture log;
  disk.room = 0;
  EXPECT_TRUE(store.SetInt("currentLevel", 5));
  EXPECT_GE(disk.refused, 1) << "the disk was never full";
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  EXPECT_LT(fs::file_size(path + "-wal"), 2u * 4096) << "the journal was not cut back";
  // And the saves after it find the room the journal gave back.
  EXPECT_TRUE(store.SetInt("playerCoins", 200));
  disk.room = SmallDisk::kPlenty;
  SqlitePrefStore reopened(path);
  EXPECT_EQ(reopened.GetInt("currentLevel"), 5);
  EXPECT_EQ(reopened.GetInt("playerCoins"), 200);
}
#endif

// No room even after the journal is folded back: every save fails, the log says so once, the
// values read back for the run; once there is room the next save writes them all, the log says
// that too, and a restart finds every one of them.
TEST_F(SqliteFullDiskTest, SavesOnAFullDiskAreKeptAndWrittenWithTheFirstSaveThatFitsAgain) {
  PlayedBefore();
  SqlitePrefStore store(path);
  LogCapture log;
  disk.room = 0;
  EXPECT_FALSE(store.SetInt("playerCoins", 44));
  const SqlitePrefStore::IntEntry win[] = {
      {"playerCoins", 66}, {"currentLevel", 5}, {"playerLevels", 5}};
  EXPECT_FALSE(store.SetInts(win));
  EXPECT_FALSE(store.SetString("NPA", "2"));
  EXPECT_GE(disk.refused, 3);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.lines()[0].text.starts_with("prefs: could not save \"playerCoins\" to " + path))
      << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find("progress is not being saved"), std::string::npos);
  EXPECT_EQ(store.GetInt("playerCoins"), 66);
  EXPECT_EQ(store.GetInt("currentLevel"), 5);
  EXPECT_EQ(store.GetString("NPA"), "2");

  disk.room = SmallDisk::kPlenty;
  EXPECT_TRUE(store.SetInt("freezePower", 5));
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[1].level, LogLevel::Info);
  EXPECT_EQ(log.lines()[1].text, "prefs: progress is being saved again to " + path);
  SqlitePrefStore reopened(path);
  EXPECT_EQ(reopened.GetInt("playerCoins"), 66);
  EXPECT_EQ(reopened.GetInt("currentLevel"), 5);
  EXPECT_EQ(reopened.GetInt("playerLevels"), 5);
  EXPECT_EQ(reopened.GetString("NPA"), "2");
  EXPECT_EQ(reopened.GetInt("freezePower"), 5);
}

}  // namespace
}  // namespace engine
