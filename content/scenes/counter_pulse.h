// A counter that swells for a moment whenever its number changes, so the player sees the star
// land (or the coin arrive) without reading it.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class CounterPulse : public engine::Component {
 public:
  static constexpr float kPulseSeconds = 0.35f;
  static constexpr float kPulseGrowth = 0.35f;  // at its largest, this much above full size

  engine::Ref<engine::Text> counter;  // whose text is watched
  engine::Ref<engine::Object> icon;   // what swells

  void Start() override;
  void Update() override;

 private:
  std::string shown_;
  float age_ = kPulseSeconds;  // since the last change; at rest once past kPulseSeconds
};
