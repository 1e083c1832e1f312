#include "platform/slab.h"

#include <array>
#include <new>
#include <vector>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUseSlab = false;
#else
constexpr bool kUseSlab = true;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 32;  // up to 512 bytes; larger components use the heap
constexpr std::size_t kSlotsPerChunk = 64;

struct FreeSlot {
  FreeSlot* next;
};

struct SizeClass {
  FreeSlot* free = nullptr;
  char* chunk = nullptr;  // the chunk being carved
  std::size_t carved = kSlotsPerChunk;
};

// Chunks live as long as the process: a freed slot goes back on its class's free list.
std::array<SizeClass, kClasses>& Classes() {
  static std::array<SizeClass, kClasses> classes;
  return classes;
}

std::size_t ClassOf(std::size_t size) {
  return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* SlabAllocate(std::size_t size) {
  if (!kUseSlab || size == 0 || ClassOf(size) >= kClasses) return ::operator new(size);
  const std::size_t c = ClassOf(size);
  SizeClass& sc = Classes()[c];
  if (sc.free) {
    FreeSlot* slot = sc.free;
    sc.free = slot->next;
    return slot;
  }
  const std::size_t stride = (c + 1) * kGrain;
  if (sc.carved == kSlotsPerChunk) {
    sc.chunk = static_cast<char*>(::operator new(stride* kSlotsPerChunk));
    sc.carved = 0;
  }
  return sc.chunk + stride * sc.carved++;
}

void SlabFree(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (!kUseSlab || size == 0 || ClassOf(size) >= kClasses) {
    ::operator delete(p);
    return;
  }
  SizeClass& sc = Classes()[ClassOf(size)];
  auto* slot = static_cast<FreeSlot*>(p);
  slot->next = sc.free;
  sc.free = slot;
}

}  // namespace engine
