// The coin flight a payout and a purchase play: the item kind whose target is the coin counter,
// and how many icons fly.
#pragma once

namespace coin_flight {

inline constexpr const char* kItem = "rewardCoins";
inline constexpr int kIcons = 10;

}  // namespace coin_flight
