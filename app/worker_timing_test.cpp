// What a seeded run reports does not depend on the worker threads: a recording made while the
// one worker is held up (nothing it was given gets made) and its replay on a free pool end on
// the same final line, sounds included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/app_runner.h"
#include "app/test_content.h"
#include "content/art/picture_cache.h"
#include "content/sound/clip_cache.h"
#include "platform/worker_pool.h"

namespace app {
namespace {

std::string TempPath(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return ::testing::TempDir() + "workertiming_" + std::to_string(::getpid()) + "_" + info->name() +
         "_" + name;
}

std::string LineAfter(const std::string& out, const std::string& prefix) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
  return {};
}

// A pool of one thread that does nothing until let go: the slowest machine there is.
struct HeldPool {
  engine::WorkerPool pool{1};
  std::mutex mutex;
  std::condition_variable wake;
  bool held = true;
  HeldPool() {
    pool.Submit([this] {
      std::unique_lock lock(mutex);
      wake.wait(lock, [this] { return !held; });
    });
  }
  void LetGo() {
    {
      std::lock_guard lock(mutex);
      held = false;
    }
    wake.notify_all();
    pool.Drain();
  }
};

void MakeOn(engine::WorkerPool* pool) {
  art::ClearPictureCache();
  sound::ClearClipCache();
  art::BakeOn(pool);
  sound::BakeOn(pool);
}

TEST(WorkerTimingTest, ARunWithItsWorkerHeldUpAndItsReplayEndOnTheSameFinalLine) {
  const std::string file = TempPath("run.txt"), data = TempPath("data");
  std::ostringstream out1, err1, out2, err2;
  {
    HeldPool held;
    MakeOn(&held.pool);
    // Level 1 to its win, the coins paid and the next level started.
    const int code = Main({"--headless", "--autoplay", "--level", "1", "--seed", "11", "--record",
                           file, "--data-dir", data},
                          out1, err1, AuthoredContent());
    MakeOn(nullptr);
    held.LetGo();
    ASSERT_EQ(code, 0) << err1.str();
  }
  {
    // The replay on a free pool, as a player's machine runs it.
    engine::WorkerPool free;
    MakeOn(&free);
    const int code = Main({"--replay", file, "--data-dir", data}, out2, err2, AuthoredContent());
    MakeOn(nullptr);
    ASSERT_EQ(code, 0) << err2.str();
  }
  const std::string recorded = LineAfter(out1.str(), "final "),
                    replayed = LineAfter(out2.str(), "final ");
  ASSERT_FALSE(recorded.empty()) << out1.str();
  EXPECT_EQ(recorded, replayed);
  // The music was asked for first, though no bed was ever made in the recording, and the win
  // was heard although a clear may still have been ringing.
  const nlohmann::json sounds = nlohmann::json::parse(recorded)["sounds"];
  ASSERT_GE(sounds.size(), 3u) << recorded;
  EXPECT_EQ(sounds[0], "MenuMusic");
  EXPECT_EQ(sounds[1], "GameplayMusic");
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Win"), sounds.end()) << recorded;
  std::remove(file.c_str());
}

}  // namespace
}  // namespace app
