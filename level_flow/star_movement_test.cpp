// The flying star: an arc that peaks half-way, an exact landing on the counter however long the
// frame, and the count it adds.
#include "level_flow/star_movement.h"

#include <gtest/gtest.h>

#include "level_flow/game_controller.h"
#include "platform/present/camera.h"
#include "platform/present/canvas.h"
#include "platform/present/rect_transform.h"
#include "platform/present/text.h"
#include "platform/testing/engine_fixture.h"

namespace {

class StarMovementTest : public engine::EngineFixture {
 protected:
  GameController* game = nullptr;
  engine::Object* star = nullptr;
  engine::Text* counter = nullptr;

  // A camera at 100 pixels per unit over the origin; the counter at screen (940, 960), which
  // is world (4, 0): a journey of 4 units from the origin.
  void SetUp() override {
    Build([&](engine::Engine& e) {
      engine::Object& camera = e.CreateObject("Main Camera");
      camera.SetLocalPosition({0, 0, -10});
      camera.AddComponent<engine::Camera>().orthographicSize = 9.6f;
      engine::Object& canvas = e.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      engine::Object& target = e.CreateObject("Stars", &canvas);
      target.SetLocalPosition({940, 960, 0});
      auto& rect = target.AddComponent<engine::RectTransform>();
      counter = &target.AddComponent<engine::Text>();
      counter->text = "0";
      engine::Object& controller = e.CreateObject("GameController");
      game = &controller.AddComponent<GameController>();
      game->totalStars = counter;
      star = &e.CreateObject("Star");
      star->SetActive(false);
      auto& flight = star->AddComponent<StarMovement>();
      flight.targetPosition = &rect;
      flight.speed = 2;
      flight.curveIntensity = 1.5f;
    });
  }

  engine::Object& Launch() {
    engine::Object& copy = engine.Instantiate(*star);
    copy.SetActive(true);
    return copy;
  }
};

TEST_F(StarMovementTest, RisesToItsCurveHalfWayAndLandsOnTheCounter) {
  const engine::Ref<engine::Object> copy(Launch());
  Step(0);    // starts at the origin
  RunFor(1);  // half of 4 units at 2 units per second
  ASSERT_NE(copy.get(), nullptr);
  const engine::Vec3 mid = copy->WorldPosition();
  EXPECT_NEAR(mid.x, 2, 1e-3);
  EXPECT_NEAR(mid.y, 1.5f, 1e-3);
  EXPECT_EQ(counter->text, "0");
  RunFor(1.1f);
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_EQ(counter->text, "1");
  EXPECT_EQ(game->stars(), 1);
}

TEST_F(StarMovementTest, ALongFrameLandsItOnceAndTheDoubleStarBoosterCountsTwo) {
  game->isDoubleStar = true;
  Launch();
  Launch();
  Step(0);
  Step(30);
  EXPECT_EQ(game->stars(), 4);
  EXPECT_EQ(counter->text, "4");
}

}  // namespace
