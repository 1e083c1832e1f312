// The single controller of the gameplay scene: what the board calls up into (the countdown,
// the praise word at a clear, the win sequence), on top of the fields the board reads.
#pragma once

#include <vector>

#include "board/board_host.h"
#include "platform/present/picture.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class Timer;

class GameController : public BoardHost {
 public:
  static engine::Ref<GameController> instance;

  engine::Ref<Timer> timer;
  std::vector<engine::PictureRef> wordToAnimate;  // the praise-word pictures
  engine::Ref<engine::Object> star;               // inactive template of the flying star
  engine::Ref<engine::Text> winCoinTxt;
  engine::Ref<engine::ParticleSystem> gameWinPar;
  engine::Ref<engine::Object> winPanel;

  void Awake() override;

  void StartTimer() override;
  void RandomizeWordAndAnimation() override;
  engine::Routine WinWait() override;

  int rewardCoins() const { return rewardCoins_; }

 private:
  int rewardCoins_ = 0;
};
