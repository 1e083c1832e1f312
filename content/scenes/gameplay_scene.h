// The gameplay scene: the portrait layout around one level board, the game controller with its
// prototypes and celebration objects, and the stand-in that moves on to the next level.
#pragma once

#include <memory>

#include "content/scenes/level_library.h"

namespace engine {
class Engine;
}

namespace content {

// What lasts from one load of the gameplay scene to the next.
struct GameplaySession {
  std::shared_ptr<const LevelLibrary> levels;
  int level = 1;  // the level the next load asks for
  int shown = 0;  // the level on screen now (a broken one is skipped); 0: none loads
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
