// A 64-bit mixer (the finaliser of splitmix64): spreads any number over all the bits, so near
// numbers give far results. The solver hashes its boards with it; the daily puzzle draws its
// day's level and deals from the day's number with it.
#pragma once

#include <cstdint>

namespace solver {

inline std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

}  // namespace solver
