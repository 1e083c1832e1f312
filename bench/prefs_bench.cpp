// What one preference write and one read cost: the SQLite store the game uses, and the
// in-memory store beside it for scale.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/alloc_counter.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/testing/temp_dir_for_tests.h"

namespace {

// Times single preference operations on two stores: one backed by a database file in a temporary
// directory, one held in memory. The read and write cases build their store, and seed it where
// needed, before opening an AllocScope, so set-up stays out of the count. The scope then goes to
// ReportAllocations, where kAvgIterations divides by the iterations: 3000 allocations over 1000
// iterations show as 3.
void ReportAllocations(benchmark::State& state, const bench::AllocScope& scope) {
  state.counters["allocs/op"] =
      benchmark::Counter(double(scope.count()), benchmark::Counter::kAvgIterations);
}

// Each write is a committed, synced transaction: this is the cost a coin change pays.
void BM_PrefsSqliteWriteInt(benchmark::State& state) {
  // Declared before the store, so it is destroyed after it: the store goes before the directory
  // holding its file.
  engine::TempDirForTests dir;
  engine::SqlitePrefStore store(dir / "prefs.db");
  int value = 0;
  bench::AllocScope allocs;
  // The rising value makes each write differ from the one before.
  for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("playerCoins", ++value));
  ReportAllocations(state, allocs);
}
BENCHMARK(BM_PrefsSqliteWriteInt);

void BM_PrefsSqliteReadInt(benchmark::State& state) {
  engine::TempDirForTests dir;
  engine::SqlitePrefStore store(dir / "prefs.db");
  for (const char* key : {"playerCoins", "playerLevels", "currentLevel", "freezePower"})
    store.SetInt(key, 20);
  bench::AllocScope allocs;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("playerCoins"));
  ReportAllocations(state, allocs);
}
BENCHMARK(BM_PrefsSqliteReadInt);

void BM_PrefsSqliteReadString(benchmark::State& state) {
  engine::TempDirForTests dir;
  engine::SqlitePrefStore store(dir / "prefs.db");
  store.SetString("NPA", "1");
  bench::AllocScope allocs;
  // The key was stored above, so this times a hit, not the "0" fallback.
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString("NPA", "0"));
  ReportAllocations(state, allocs);
}
BENCHMARK(BM_PrefsSqliteReadString);

// Start-up: open, integrity check, WAL set-up and statement preparation.
void BM_PrefsSqliteOpen(benchmark::State& state) {
  engine::TempDirForTests dir;
  const std::string path = dir / "prefs.db";
  {
    // The inner block destroys this store before timing starts, so each iteration opens an
    // existing file with 14 keys.
    engine::SqlitePrefStore seed(path);
    for (int i = 0; i < 14; ++i) seed.SetInt("key" + std::to_string(i), i);
  }
  for (auto _ : state) {
    // Destroyed at the end of each iteration, so the time covers closing as well as opening.
    engine::SqlitePrefStore store(path);
    benchmark::DoNotOptimize(store.isOpen());
  }
}
BENCHMARK(BM_PrefsSqliteOpen);

void BM_PrefsMemoryWriteInt(benchmark::State& state) {
  engine::MemoryPrefStore store;
  int value = 0;
  // Creates the key outside the count; the loop then only overwrites it.
  store.SetInt("playerCoins", value);
  bench::AllocScope allocs;
  for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("playerCoins", ++value));
  ReportAllocations(state, allocs);
}
BENCHMARK(BM_PrefsMemoryWriteInt);

void BM_PrefsMemoryReadInt(benchmark::State& state) {
  engine::MemoryPrefStore store;
  store.SetInt("playerCoins", 20);
  bench::AllocScope allocs;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("playerCoins"));
  ReportAllocations(state, allocs);
}
BENCHMARK(BM_PrefsMemoryReadInt);

}  // namespace
