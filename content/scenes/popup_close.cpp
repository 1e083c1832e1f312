/*
 * Offers the popup's own hide call under the operation name "OnHide", and does nothing when no
 * popup is set.
 */
#include "content/scenes/popup_close.h"

#include "ui_animation/popup_animation.h"

namespace content {

std::span<const engine::Operation<PopupClose>> PopupClose::Operations() {
  static constexpr engine::Operation<PopupClose> table[] = {{"OnHide", &PopupClose::OnHide}};
  return table;
}

void PopupClose::OnHide() {
  if (PopupAnimation* p = popup.get()) p->OnHide();
}

}  // namespace content
