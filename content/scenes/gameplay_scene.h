// The gameplay scene: the portrait layout around one level board, the game controller with its
// boards, prototypes and celebration objects, the heads-up display, boosters and popups.
#pragma once

#include <memory>

#include "content/scenes/level_library.h"
#include "platform/component.h"

namespace engine {
class Engine;
}

namespace content {

// What the loads of the gameplay scene share: the authored levels, and which one is on screen.
struct GameplaySession {
  std::shared_ptr<const LevelLibrary> levels;
  int shown = 0;  // the level file on screen now (a broken one is skipped); 0: none loads
};

// One entry of the game controller's boards: activated, it reads its level (or, when that does
// not load, the next one that does), fits the camera to it and builds the board.
class AuthoredLevel : public engine::Component {
 public:
  std::shared_ptr<GameplaySession> session;
  int level = 1;  // 1-based

  void Awake() override;
};

// The portrait screen in reference pixels, bottom to top: the banner band, the booster
// buttons, the board, the heads-up strip.
struct GameplayLayout {
  static constexpr float kWidth = 1080;
  static constexpr float kHeight = 1920;
  static constexpr float kBannerHeight = 150;
  static constexpr float kBoosterHeight = 220;
  static constexpr float kHudHeight = 260;
  static constexpr float kBoardBottom = kBannerHeight + kBoosterHeight;
  static constexpr float kBoardTop = kHeight - kHudHeight;
  static constexpr float kBoardMargin = 24;        // pixels kept clear around the board
  static constexpr float kMaxPixelsPerUnit = 180;  // the scale the art is drawn for
};

void BuildGameplayScene(engine::Engine& engine, const std::shared_ptr<GameplaySession>& session);

}  // namespace content
