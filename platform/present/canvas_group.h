// Opacity and pointer switches for an interface subtree.
#pragma once

#include "platform/component.h"

namespace engine {

class Object;

class CanvasGroup final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::CanvasGroup;
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// What the live CanvasGroups on an object and its ancestors add up to.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  GroupState With(const CanvasGroup& g) const {
    return {alpha * g.alpha, interactable && g.interactable, blocksRaycasts && g.blocksRaycasts};
  }
};
GroupState GroupStateOf(const Object& object);

}  // namespace engine
