// A button's way to close the popup that holds it: the popup's own closing animation, bound
// beside the button's other operation when the scene is authored.
#pragma once

#include <span>

#include "platform/operations.h"
#include "platform/ref.h"

class PopupAnimation;

namespace content {

class PopupClose : public engine::WithOperations<PopupClose> {
 public:
  engine::Ref<PopupAnimation> popup;

  static std::span<const engine::Operation<PopupClose>> Operations();
  void OnHide();
};

}  // namespace content
