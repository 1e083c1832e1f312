// Starts with the board's find-match flag and runs on its own clock, so a second find-match
// that the board ignores does not restart it.
#include "content/scenes/find_match_strike.h"

#include <algorithm>
#include <cmath>

#include "board/level_controller.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/sprite_renderer.h"

void FindMatchStrike::Update() {
  const LevelController* board = LevelController::Instance.get();
  const bool matching = board && board->findingMatch;
  if (matching && !matching_) age_ = 0;
  matching_ = matching;
  engine::SpriteRenderer* h = hammer.get();
  engine::SpriteRenderer* f = flash.get();
  if (!h || !f) return;
  if (!striking()) {
    Show(false);
    return;
  }
  Show(true);
  age_ += engine().deltaTime();
  const float swing = std::clamp(age_ / kFlightSeconds, 0.0f, 1.0f);
  const float after = std::clamp((age_ - kFlightSeconds) / kAfterSeconds, 0.0f, 1.0f);
  // Raised high, then brought down faster and faster onto the goods (in-cubic), then a small
  // rebound while it fades.
  const float drop = swing * swing * swing;
  const float y = hammerSize * (1.6f - 1.25f * drop + 0.3f * std::sin(after * 3.14159f));
  h->object().SetLocalPosition({hammerSize * 0.2f * (1 - drop), y, 0});
  const float s = 0.7f + 0.4f * swing;
  h->size = {hammerSize * s * (1 + 0.2f * after), hammerSize * s * (1 - 0.15f * after)};
  h->SetColor({1, 1, 1, 1 - after});
  // The goods' glow gathers as they fly, then bursts as they are struck.
  const float burst = after > 0 ? 1 + 1.6f * after : 0.35f + 0.5f * swing;
  f->size = {flashSize * burst, flashSize * burst};
  f->SetColor({1, 0.95f, 0.6f, after > 0 ? 1 - after * after : 0.6f * swing});
}

void FindMatchStrike::Show(bool on) {
  if (hammer->enabled() != on) hammer->SetEnabled(on);
  if (flash->enabled() != on) flash->SetEnabled(on);
}
