// The heart a lost attempt costs, on the lose panel: it shows whole as the panel opens, then
// shrinks and greys out, so the player sees it go.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Image;
}  // namespace engine

class LosingHeart : public engine::Component {
 public:
  static constexpr float kWholeSeconds = 0.5f;  // after the panel opens
  static constexpr float kFadeSeconds = 0.6f;
  static constexpr float kLostScale = 0.72f;

  engine::Ref<engine::Image> heart;

  void OnEnable() override;
  void Update() override;

 private:
  void Show(float lost);  // 0: whole, 1: gone grey
  float age_ = 0;
};
