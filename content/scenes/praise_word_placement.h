// Keeps the praise word inside the screen: the board puts it over the cleared rack, and a
// rack near the edge would push a long word off the side.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class SpriteRenderer;
}

class PraiseWordPlacement : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> word;  // on a child of this object
  float margin = 0.15f;                      // world units kept from the screen edge
  float widest = 1.3f;                       // the largest scale the pop reaches

  void Update() override;
};
