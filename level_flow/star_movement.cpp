// A star's flight: straight-line progress at a steady speed plus a sine-shaped lift.
#include "level_flow/star_movement.h"

#include <algorithm>
#include <numbers>

#include "level_flow/game_controller.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/camera.h"
#include "platform/present/rect_transform.h"

void StarMovement::Start() {
  startPosition = object().WorldPosition();
  target_ = startPosition;
  if (targetPosition) {
    const engine::Vec3 screen = targetPosition->object().WorldPosition();
    if (engine::Camera* camera = engine::Camera::Main(engine()))
      target_ = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    target_.z = 0;
  }
  journeyLength_ = engine::Distance(startPosition, target_);
  departure_ = engine().time();
  Update();  // the first step is in the frame of the start
}

void StarMovement::Update() {
  if (arrived_) return;
  // A star that starts on its target (or cannot move) arrives at once.
  float f = 1;
  if (journeyLength_ > 0 && speed > 0)
    f = std::clamp(float(engine().time() - departure_) * speed / journeyLength_, 0.0f, 1.0f);
  const engine::Vec3 lift{0, curveIntensity * std::sin(f * std::numbers::pi_v<float>), 0};
  object().SetWorldPosition(startPosition + (target_ - startPosition) * f + lift);
  if (f < 1) return;
  arrived_ = true;
  if (GameController* game = GameController::instance.get()) game->IncreaseStar();
  engine().Destroy(object());
}
