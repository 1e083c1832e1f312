// Follows the canvas group rather than the stored progress, so the look always matches what a
// press on the button does.
#include "content/scenes/booster_lock.h"

#include "platform/object.h"
#include "platform/present/canvas_group.h"

bool BoosterLock::locked() const {
  const engine::CanvasGroup* g = group.get();
  return !g || !g->interactable;
}

void BoosterLock::Update() {
  const bool isLocked = locked();
  if (engine::Object* o = lock.get(); o && o->activeSelf() != isLocked) o->SetActive(isLocked);
  if (engine::Object* o = stock.get(); o && o->activeSelf() == isLocked) o->SetActive(!isLocked);
}
