// The benchmark binary's entry, and the allocation counter every benchmark reports with.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "bench/alloc_counter.h"

namespace bench {
std::atomic<std::size_t> g_allocations{0};
}

void* operator new(std::size_t size) {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

BENCHMARK_MAIN();
