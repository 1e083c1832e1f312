// A writer killed at random moments never leaves a damaged database or loses a reported write.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/random.h"
#include "platform/testing/temp_dir_for_tests.h"

extern char** environ;

namespace engine {
namespace {

// The writer, with its stdout on a pipe this side reads line by line.
class Writer {
 public:
  explicit Writer(const std::string& database) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string program = PREFS_CRASH_CHILD;
    std::string arg = database;
    char* argv[] = {program.data(), arg.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fds[0];
  }
  ~Writer() {
    if (pid_ > 0) Kill();
    if (out_ >= 0) close(out_);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  bool started() const { return pid_ > 0 && out_ >= 0; }

  // Blocks until the writer has reported one value; false when it ended first.
  bool WaitForFirstReport() {
    while (buffer_.find('\n') == std::string::npos)
      if (!ReadSome()) return false;
    return true;
  }

  // Returns whether the writer was still running when the signal came.
  bool Kill() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    while (ReadSome()) {
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  // The last value reported on a complete line, or `otherwise`.
  int LastReported(int otherwise) const {
    const std::size_t end = buffer_.rfind('\n');
    if (end == std::string::npos) return otherwise;
    const std::size_t start = buffer_.rfind('\n', end - 1);
    return std::stoi(buffer_.substr(start == std::string::npos ? 0 : start + 1));
  }

 private:
  bool ReadSome() {
    char chunk[4096];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer_.append(chunk, std::size_t(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
};

struct Found {
  std::string integrity;
  int counter = 0;
};

// Looks at the file the way a fresh run of the game would, before our store could repair it.
Found Inspect(const std::string& path) {
  Found found;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    found.integrity = std::string("cannot open: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return found;
  }
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
  if (sqlite3_step(s) == SQLITE_ROW)
    found.integrity = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  else
    found.integrity = sqlite3_errmsg(db);
  sqlite3_finalize(s);
  if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'counter'", -1, &s, nullptr) ==
          SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW)
    found.counter = sqlite3_column_int(s, 0);
  sqlite3_finalize(s);
  sqlite3_close(db);
  return found;
}

TEST(SqliteCrashTest, AKilledWriterLeavesAHealthyFileWithEveryReportedValue) {
  TempDirForTests dir;
  const std::string path = dir / "prefs.db";
  Random::Seed(5);
  constexpr int kRuns = 50;
  int reported = 0;
  int runsThatReported = 0;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Writer writer(path);
    ASSERT_TRUE(writer.started());
    // Most runs die mid-loop; every fifth dies wherever it is, opening included.
    if (run % 5 != 0) {
      ASSERT_TRUE(writer.WaitForFirstReport()) << "the writer ended before its first write";
      ++runsThatReported;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(Random::Range(0, 15000)));
    ASSERT_TRUE(writer.Kill()) << "the writer ended on its own";
    reported = writer.LastReported(reported);

    ASSERT_TRUE(std::filesystem::exists(path) || reported == 0);
    if (!std::filesystem::exists(path)) continue;
    const Found found = Inspect(path);
    ASSERT_EQ(found.integrity, "ok");
    // At most the write under way when the signal came may be there unreported.
    ASSERT_GE(found.counter, reported);
    ASSERT_LE(found.counter, reported + 1);
    reported = found.counter;
  }
  EXPECT_GE(runsThatReported, kRuns * 4 / 5);
  EXPECT_GE(reported, runsThatReported);
}

}  // namespace
}  // namespace engine
