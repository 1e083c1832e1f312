// How many goods kinds the game offers a level: the gameplay scene makes one prototype of each,
// and the level check deals with the same number, so it proves the deals the game makes (the
// prototype shuffle draws from the one generator, so the count changes every deal after it).
#pragma once

inline constexpr int kGoodsKindsOffered = 15;
