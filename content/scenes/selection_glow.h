// The selected-item look: a soft ring that sits behind whichever goods item a tap selected.
#pragma once

#include "platform/component.h"

class SelectionGlow : public engine::Component {
 public:
  // Follows the selection each frame; hides its sprite while nothing is selected.
  void Update() override;
};
