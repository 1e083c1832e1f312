// Closing a popup of the level flow: through its popup animation, which switches it off at the
// end; a panel authored without one is switched off at once.
#pragma once

#include "platform/object.h"
#include "ui_animation/popup_animation.h"

inline void HidePopup(engine::Object& panel) {
  if (auto* popup = panel.GetComponent<PopupAnimation>())
    popup->OnHide();
  else
    panel.SetActive(false);
}
