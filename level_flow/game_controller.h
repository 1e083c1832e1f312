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
  engine::Ref<engine::Text> lvlTxt;                   // the level caption
  engine::Ref<engine::Text> totalStars;               // the heads-up star counter
  engine::Ref<engine::Text> winStarsTxt;              // the star count on the win panel
  std::vector<engine::Ref<engine::Text>> totalCoins;  // every coin counter of the scene
  bool isDoubleStar = false;                          // every earned star counts two

  void Awake() override;

  void StartTimer() override;
  void RandomizeWordAndAnimation() override;
  engine::Routine WinWait() override;
  // A flying star has reached the counter.
  void IncreaseStar();

  int rewardCoins() const { return rewardCoins_; }
  int stars() const { return stars_; }

 private:
  int rewardCoins_ = 0;
  int stars_ = 0;  // earned in this attempt, never stored
};
