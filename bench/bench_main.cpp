// The benchmark binary's entry, and the allocation counter every benchmark reports with.
//
// The counter sits under malloc itself, not only under C++'s operator new: SDL's drawing and
// SQLite's pages come from malloc too, and an allocation is an allocation whoever makes it.
// The binary's malloc family stands in front of the C library's for every library it loads
// (the C library's own entry points, __libc_malloc and friends, do the work).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>

#include "bench/alloc_counter.h"

namespace bench {
std::atomic<std::size_t> g_allocations{0};
constinit thread_local std::size_t t_allocations = 0;
}

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

namespace {
void Count() {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  ++bench::t_allocations;
}
}  // namespace

void* malloc(std::size_t size) {
  Count();
  return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
  Count();
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
  Count();  // a grow may move, and a null pointer is a fresh allocation: count every call
  return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  Count();
  void* p = __libc_memalign(alignment, size);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
void free(void* p) {
  __libc_free(p);
}
}

BENCHMARK_MAIN();
