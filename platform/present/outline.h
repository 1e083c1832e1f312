// A highlight border drawn around its object's RectTransform while the component is enabled.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

class Outline final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Outline;
  Color effectColor{0, 0, 0, 0.5f};
  float width = 4;  // pixels, outside the box
};

}  // namespace engine
