// The three in-level boosters, their stocks in the progress store and the packs sold for them.
#pragma once

#include <cstdint>

enum class PowerupsType : std::int32_t { Freeze = 0, Shuffle = 1, Match = 2 };

struct BoosterPack {
  int quantity;
  int price;  // coins
};

inline constexpr int kBoosterPackPrice = 50;

// The "playerLevels" from which a booster's button takes presses: the boosters unlock in their
// order, one every three levels.
constexpr int UnlockLevel(PowerupsType type) {
  switch (type) {
    case PowerupsType::Freeze:
      return 3;
    case PowerupsType::Shuffle:
      return 6;
    case PowerupsType::Match:
      return 9;
  }
  return 0;
}

constexpr BoosterPack PackOf(PowerupsType type) {
  switch (type) {
    case PowerupsType::Freeze:
      return {5, kBoosterPackPrice};
    case PowerupsType::Shuffle:
      return {3, kBoosterPackPrice};
    case PowerupsType::Match:
      return {4, kBoosterPackPrice};
  }
  return {0, kBoosterPackPrice};
}
