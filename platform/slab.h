// A size-class slab for components: components made one after another sit side by side in
// memory, so the frame-step pass walks them the way a plain array would.
#pragma once

#include <cstddef>

namespace engine {

// Main thread only, like every scene object. Sanitizer builds go straight to the heap so
// that use-after-free stays visible to them.
void* SlabAllocate(std::size_t size);
void SlabFree(void* p, std::size_t size) noexcept;

}  // namespace engine
