// Counts heap allocations across the benchmark binary: every malloc, calloc, realloc and
// aligned allocation, whether C++'s new, SDL or SQLite asked for it (bench_main.cpp).
#pragma once

#include <atomic>
#include <cstddef>

namespace bench {
extern std::atomic<std::size_t> g_allocations;
// The same, made by the calling thread alone (the main thread's frames while workers run).
extern thread_local std::size_t t_allocations;

// Allocations made while the scope was alive.
class AllocScope {
 public:
  AllocScope() : start_(g_allocations.load()) {}
  std::size_t count() const { return g_allocations.load() - start_; }

 private:
  std::size_t start_;
};
// Allocations the calling thread made while the scope was alive.
class ThreadAllocScope {
 public:
  ThreadAllocScope() : start_(t_allocations) {}
  std::size_t count() const { return t_allocations - start_; }

 private:
  std::size_t start_;
};

// Allocations made while `step` ran, added to `total`: what a benchmark loop counts so that
// only its frames are counted, not the framework's own work between them.
template <class F>
void CountAllocations(std::size_t& total, F&& step) {
  const std::size_t before = g_allocations.load();
  step();
  total += g_allocations.load() - before;
}
}  // namespace bench
