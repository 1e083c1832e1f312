// The locked look of a booster button: a padlock and the level that unlocks it in place of the
// stock badge, until the button's canvas group is unlocked.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class CanvasGroup;
class Object;
}  // namespace engine

class BoosterLock : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> group;  // the button's; interactable once unlocked
  engine::Ref<engine::Object> lock;        // the padlock and its "Lv N" plate
  engine::Ref<engine::Object> stock;       // the stock badge

  bool locked() const;
  void Update() override;
};
