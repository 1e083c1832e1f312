// The saved progress survives a kill at any moment of a purchase or a payout whole: the real
// gameplay scene buys packs and wins levels over the SQLite store in a child process that is
// SIGKILLed at a random moment of its run, and every restart reads a consistent store.
// KILL_RUNS sets the number of kills (default 20); CI's long step runs 200.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "board/level_controller.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/level_library.h"
#include "level_flow/game_controller.h"
#include "level_flow/purchase_popup.h"
#include "platform/engine.h"
#include "platform/headless/headless_loop.h"
#include "platform/log.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/random.h"
#include "platform/testing/temp_dir_for_tests.h"
#include "progress/player_pref_controller.h"

namespace content {
namespace {

using Prefs = PlayerPrefController;

constexpr int kBaseCoins = 1000;
constexpr int kPackSize = 4;
constexpr int kPackPrice = 50;

// The address sanitizer makes the child several times slower: its kills spread over a longer
// stretch of CPU time, so they still land across the same few cycles.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKillWindowMicros = 600'000;
#else
constexpr int kKillWindowMicros = 120'000;
#endif

int KillRuns() {
  const char* text = std::getenv("KILL_RUNS");
  const int runs = text ? std::atoi(text) : 0;
  return runs > 0 ? runs : 20;
}

// One level of a single triple: a find-match of the board wins it.
LevelLibrary OneTriple() {
  return LevelLibrary(std::vector<LevelLibrary::Entry>{
      {"level_01.json", R"({"totalItems": 1, "racks": [{"position": [0, 0],
      "slots": 3, "layout": {"size": 1, "rows": [[true, true, true]]}}]})"}});
}

// The child: buys a find-match pack, wins the level, takes the payout, and again, until the
// profiling timer's signal turns into a SIGKILL `cpuMicros` of its CPU time in.
[[noreturn]] void PlayUntilKilled(const std::string& path, long cpuMicros) {
  signal(SIGPROF, [](int) { raise(SIGKILL); });
  itimerval timer{};
  timer.it_value.tv_sec = cpuMicros / 1'000'000;
  timer.it_value.tv_usec = cpuMicros % 1'000'000;
  setitimer(ITIMER_PROF, &timer, nullptr);
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  Prefs::SetStore(std::make_unique<engine::SqlitePrefStore>(path));
  engine::Engine e;
  AddGameScenes(e, OneTriple());
  e.LoadScene(kGameplayScene);
  engine::HeadlessLoop loop(e);
  for (;;) {
    loop.RunFor(1.1f);
    GameController::instance->purchasePopup->OpenPopup(PowerupsType::Match, kPackSize, kPackPrice);
    loop.RunFor(0.6f);
    GameController::instance->purchasePopup->OnPurchase();
    loop.RunFor(2.6f);
    LevelController::Instance->FindMatch();
    loop.RunFor(4.6f);
    GameController::instance->NextLevel();
    loop.RunFor(3);  // the payout, its waits and the next attempt's load
  }
}

struct Restart {
  int coins, stock, currentLevel, playerLevels;
};

// What a restart reads, through the same store and progress class the game opens.
Restart ReadBack(const std::string& path) {
  Prefs::SetStore(std::make_unique<engine::SqlitePrefStore>(path));
  Restart r{Prefs::Coins(), Prefs::MatchPower(), Prefs::CurrentLevel(), Prefs::GetLevel()};
  Prefs::SetStore(nullptr);
  return r;
}

// Each cycle buys one pack (50 coins for 4) before it wins (20 to 24 coins, one level up):
// whole actions only leave packs equal to the wins or one ahead, and coins that match both.
std::string Inconsistency(const Restart& r) {
  const std::string state = "coins " + std::to_string(r.coins) + ", matchPower " +
                            std::to_string(r.stock) + ", currentLevel " +
                            std::to_string(r.currentLevel) + ", playerLevels " +
                            std::to_string(r.playerLevels);
  if (r.playerLevels != r.currentLevel) return "the two level counters differ: " + state;
  if (r.stock % kPackSize != 0) return "part of a pack: " + state;
  const int wins = r.currentLevel, packs = r.stock / kPackSize;
  if (packs != wins && packs != wins + 1) return "packs and wins out of step: " + state;
  const int paid = r.coins - kBaseCoins + kPackPrice * packs;
  if (paid < GameController::kMinWinCoins * wins || paid > GameController::kMaxWinCoins * wins)
    return "the coins match neither the packs nor the wins: " + state;
  return "";
}

TEST(ProgressKillTest, EveryRestartAfterAKillInPurchasesAndPayoutsReadsWhole) {
  engine::TempDirForTests dir;
  const std::string path = dir / "prefs.db";
  engine::Random::Seed(19);
  const int runs = KillRuns();
  std::map<int, int> reachedWins;
  {
    // The pictures and sounds are made once, here: every child starts with them made.
    engine::Engine warm;
    AddGameScenes(warm, OneTriple());
    warm.LoadScene(kGameplayScene);
    engine::HeadlessLoop(warm).RunFor(1);
  }
  for (int run = 0; run < runs; ++run) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    {
      engine::SqlitePrefStore base(path);
      const engine::PrefStore::IntEntry start[] = {
          {"playerCoins", kBaseCoins}, {"currentLevel", 0}, {"playerLevels", 0}, {"matchPower", 0}};
      ASSERT_TRUE(base.SetInts(start));
    }
    // Anywhere in the first three cycles or so, opening and scene load included.
    const long cpuMicros = engine::Random::Range(1, kKillWindowMicros);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) PlayUntilKilled(path, cpuMicros);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "run " << run;
    const Restart r = ReadBack(path);
    const std::string why = Inconsistency(r);
    ASSERT_EQ(why, "") << "run " << run << ", killed " << cpuMicros << " us of CPU in";
    ++reachedWins[r.currentLevel * 2 + (r.stock / kPackSize > r.currentLevel)];
  }
  std::string spread;
  for (auto [step, n] : reachedWins)
    spread += " " + std::to_string(step / 2) + (step % 2 ? " wins + a pack" : " wins") + ": " +
              std::to_string(n) + ";";
  std::cout << "kills: " << runs << ", restarts found" << spread << "\n";
  // The kills must land across the actions, not all before the first one.
  EXPECT_GE(reachedWins.size(), 3u);
}

}  // namespace
}  // namespace content
