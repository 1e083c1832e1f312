// Buttons: bound operations, called by name on a click.
#include "platform/present/button.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/present/canvas_group.h"

namespace engine {

void Button::AddListener(Component& target, std::string op) {
  onClick.push_back({Ref<Component>(target), std::move(op)});
}

bool Button::IsInteractable() const {
  return interactable && GroupStateOf(object()).interactable;
}

void Button::Press() {
  if (!IsInteractable()) return;
  // Index loop over copies: a handler may bind more listeners or destroy this button.
  for (std::size_t i = 0; i < onClick.size(); ++i) {
    ButtonBinding binding = onClick[i];
    Component* target = binding.target.get();
    if (!target) continue;  // a destroyed target counts as none
    if (!target->CallFrom(binding.operation, object()))
      Log::Error("Button \"" + object().name() + "\": no operation named \"" + binding.operation +
                 "\"");
  }
}

}  // namespace engine
