// What the gameplay scene's builders share: the scene under construction and its colours.
#pragma once

#include <memory>
#include <string>

#include "content/scenes/gameplay_scene.h"
#include "platform/math.h"
#include "platform/present/draw_list.h"
#include "platform/present/picture.h"

namespace engine {
class Engine;
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace engine

class GameController;
class RackController;

namespace content {

struct GameplayBuild {
  engine::Engine& e;
  std::shared_ptr<GameplaySession> session;
  GameController* game = nullptr;
  engine::Object* canvas = nullptr;
  engine::RectTransform* starTarget = nullptr;  // the heads-up star counter's icon
  engine::RectTransform* coinTarget = nullptr;  // the heads-up coin counter's icon
};

inline const engine::Color kWhite{1, 1, 1, 1};
inline const engine::Color kCream{1, 0.96f, 0.86f, 1};
inline const engine::Color kPill{0.10f, 0.12f, 0.28f, 0.62f};
inline const engine::Color kInk{0.30f, 0.20f, 0.10f, 1};

// The heads-up strip, the booster buttons and the banner band, and the four popups.
void BuildHud(GameplayBuild& b);
void BuildBoosterBar(GameplayBuild& b);
void BuildWinPanel(GameplayBuild& b);
void BuildTimerPanel(GameplayBuild& b);
void BuildLosePanel(GameplayBuild& b);
void BuildPurchasePopup(GameplayBuild& b);
// The hint and undo buttons, the dead-end banner and the hint's look; and sizing that look to
// the board's goods once the board is chosen.
void BuildBoardAssist(GameplayBuild& b);
void SizeHintLook(engine::Engine& e, float goods, float ppu);
// The pool of coin icons that fly to the coin counter.
void BuildCoinFlights(GameplayBuild& b);
// The looks that watch the game: booster locks, freeze and countdown, find-match strike and the
// win celebration (under the popups); the first-start hand (over everything); a rack's clear pop.
void BuildLevelEffects(GameplayBuild& b);
void BuildFirstDragHint(GameplayBuild& b);
void AttachClearPop(RackController& rack, engine::Object& shelf);

}  // namespace content
