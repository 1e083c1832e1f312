/*
 * Drives the heart's size and tint from one loss value, restarted on each enabling: 0 for the
 * first 0.5 s, then rising evenly to 1 at 1.1 s, after which Update does nothing.
 */
#include "content/scenes/losing_heart.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/image.h"

void LosingHeart::OnEnable() {
  age_ = 0;
  Show(0);
}

void LosingHeart::Update() {
  if (age_ >= kWholeSeconds + kFadeSeconds) return;
  age_ += engine().deltaTime();
  Show(std::clamp((age_ - kWholeSeconds) / kFadeSeconds, 0.0f, 1.0f));
}

void LosingHeart::Show(float lost) {
  engine::Image* image = heart.get();
  if (!image) return;
  const float s = 1 - (1 - kLostScale) * lost;
  image->object().SetLocalScale({s, s, 1});
  const float shade = 1 - 0.45f * lost;
  image->SetColor({shade, shade, shade, 1 - 0.4f * lost});
}
