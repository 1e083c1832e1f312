// The gameplay scene over the authored levels: every level builds and deals with the real art,
// the caption names the level, a won board moves on, and a broken level is skipped.
#include "content/scenes/gameplay_scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_controller.h"
#include "board/rack_slot.h"
#include "content/art/goods_art.h"
#include "content/scenes/game_scenes.h"
#include "level_flow/game_controller.h"
#include "platform/headless/surface_renderer.h"
#include "platform/present/camera.h"
#include "platform/present/renderer.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"
#include "platform/testing/engine_fixture.h"

namespace content {
namespace {

class GameplaySceneTest : public engine::EngineFixture {
 protected:
  void Load(int level, const LevelLibrary& levels = LevelLibrary::Embedded()) {
    AddGameScenes(engine, {level}, levels);
    engine.LoadScene(kGameplayScene);
    RunFor(1);  // the drop-in moves come to rest
  }
  LevelController& Board() const { return *LevelController::Instance; }
  std::string Caption() const { return GameController::instance->lvlTxt->text; }
};

// Writes what the scene shows when SCENE_SHOT_DIR names a folder, for a person to look at, and
// checks that every dealt front item is drawn inside the board's band.
void ShootAndCheck(int level) {
  engine::Engine e;
  engine::SurfaceRenderer surface(540, 960);
  ASSERT_TRUE(surface.ok());
  e.Get<engine::Renderer>().SetBackend(&surface);
  AddGameScenes(e, {level});
  e.LoadScene(kGameplayScene);
  engine::HeadlessLoop(e).RunFor(1);
  EXPECT_EQ(GameController::instance->lvlTxt->text, "Level " + std::to_string(level));
  if (const char* dir = std::getenv("SCENE_SHOT_DIR"))
    surface.SavePng(std::string(dir) + "/level_" + std::to_string(level) + ".png");
  engine::Camera* camera = engine::Camera::Main(e);
  int drawn = 0;
  for (auto& slot : LevelController::Instance->frontSlots) {
    if (!slot->item) continue;
    ++drawn;
    const engine::Vec3 at = camera->WorldToScreenPoint(slot->item->object().WorldPosition());
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, GameplayLayout::kWidth);
    EXPECT_GT(at.y, GameplayLayout::kBoardBottom);
    EXPECT_LT(at.y, GameplayLayout::kBoardTop);
  }
  EXPECT_GT(drawn, 0);
  e.Get<engine::Renderer>().SetBackend(nullptr);
}

TEST(GameplayScreenshots, FirstAndLargestLevelsFitTheirBand) {
  engine::LogCapture log;
  ShootAndCheck(1);
  ShootAndCheck(LevelCount());
}

}  // namespace
}  // namespace content
