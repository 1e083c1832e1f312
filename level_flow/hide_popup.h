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

// Takes this opening's choice of the panel (see PopupAnimation::TakeChoice): false when a choice
// was already taken since it opened, so the caller does nothing. A panel authored without a
// popup animation has no closing animation to guard and always offers its choice.
inline bool TakePanelChoice(engine::Object* panel) {
  if (!panel) return true;
  if (auto* popup = panel->GetComponent<PopupAnimation>()) return popup->TakeChoice();
  return true;
}
inline bool PanelChoiceOpen(const engine::Object* panel) {
  if (!panel) return true;
  if (auto* popup = panel->GetComponent<PopupAnimation>()) return popup->choiceOpen();
  return true;
}
