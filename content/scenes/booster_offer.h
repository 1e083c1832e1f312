// The purchase popup's words: which booster is on sale and, in a line, what it does, kept to
// the picture the popup shows.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Text;
}  // namespace engine

class PurchasePopup;

class BoosterOffer : public engine::Component {
 public:
  engine::Ref<PurchasePopup> popup;
  engine::Ref<engine::Text> name, does;

  void Update() override;
};
