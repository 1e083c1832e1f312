/*
 * Scans the engine's buttons afresh on each call and takes a tap point from the object's
 * RectTransform, so neither lookup keeps state between calls.
 */
#include "platform/present/button_lookup.h"

#include <vector>

#include "platform/engine.h"
#include "platform/present/button.h"
#include "platform/present/rect_transform.h"

namespace engine {

Button* FindButton(const Engine& engine, std::string_view name, ButtonLookup lookup) {
  std::vector<Button*> buttons;
  engine.FindObjectsOfType(buttons);
  // Among buttons sharing a name, Interactable passes over a blocked one and tries the next.
  for (Button* b : buttons)
    if (b->object().name() == name && (lookup == ButtonLookup::Any || b->IsInteractable()))
      return b;
  return nullptr;
}

std::optional<Vec2> ScreenCentre(const Object& object) {
  const auto* rect = object.GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  const ScreenRect r = rect->ScreenRect();
  return Vec2{r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace engine
