// An interface button: a press and a release over it call the operations bound at authoring.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {

struct ButtonBinding {
  Ref<Component> target;
  std::string operation;
};

class Button final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Button;
  bool interactable = true;
  std::vector<ButtonBinding> onClick;

  void AddListener(Component& target, std::string op);
  // Calls every binding, unless the button or a CanvasGroup above it is not interactable.
  void Press();
  // Interactable itself and under no non-interactable CanvasGroup.
  bool IsInteractable() const;
};

}  // namespace engine
