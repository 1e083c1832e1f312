// What the board needs from the level flow above it. The game controller implements this, so
// the board calls up without depending on the level flow's library.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

class GoodsItem;

class BoardHost : public engine::Component {
 public:
  // The goods prototypes, one per kind; a level takes its kinds from the front of this list.
  std::vector<engine::Ref<GoodsItem>> goodsItems;
  // Shuffle the prototypes before a level picks its kinds.
  bool itemRandomize = false;
  // Copied at each cleared triple, at the end of a find-match and after a reshuffle.
  engine::Ref<engine::ParticleSystem> starParticle;
  // The praise-word animator; its object is moved to each cleared rack.
  engine::Ref<engine::Animator> animator;

  // The first press on the board sets the level countdown running.
  virtual void StartTimer() = 0;
  // The countdown has run out and no time was bought since: the board takes no move until a
  // continue, so no board is won out of time.
  virtual bool OutOfTime() const { return false; }
  // Once per cleared triple: the praise word and the flying star.
  virtual void RandomizeWordAndAnimation() = 0;
  // The win sequence, run as a routine of this component when the level is won.
  virtual engine::Routine WinWait() = 0;
};
